// A web page from anywhere, with whatever charset it claims, as a
// database's text and bookmarks.
#include "fuzz/Fuzz.h"
#include "morvanedoc/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const unsigned codePage = size > 0 && data[0] % 2 ? 1251 : 1252;
  const morvanedoc::DocumentText document =
      morvanedoc::HtmlToText(fuzz::Bytes(data, size), codePage);
  FUZZ_CHECK(document.text.find('\0') == std::string::npos);
  FUZZ_CHECK(document.text.find('\r') == std::string::npos);
  // Laid out as a browser shows it: no line ends in white space, and never
  // two blank lines in a row.
  for (const char* fault : {" \n", "\t\n", "\n\n\n"})
    FUZZ_CHECK(document.text.find(fault) == std::string::npos);
  if (!document.text.empty())
    FUZZ_CHECK(document.text.back() != ' ' && document.text.back() != '\n');
  for (const auto& bookmark : document.bookmarks) {
    FUZZ_CHECK(bookmark.offset <= document.text.size());
    FUZZ_CHECK(bookmark.name.size() <= 15);
  }
  return 0;
}
