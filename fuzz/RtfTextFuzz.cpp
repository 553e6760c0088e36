// A rich-text document from anywhere, as a database's text and bookmarks.
// (RtfFuzz.cpp reads documents with the word-processor stand-in.)
#include "fuzz/Fuzz.h"
#include "morvanedoc/RtfText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const unsigned codePage = size > 0 && data[size - 1] % 2 ? 1251 : 1252;
  const morvanedoc::DocumentText document =
      morvanedoc::RtfToText(fuzz::Bytes(data, size), codePage);
  FUZZ_CHECK(document.text.find('\0') == std::string::npos);
  FUZZ_CHECK(document.text.find('\r') == std::string::npos);
  FUZZ_CHECK(document.text.size() <= 8 * size + 64);  // no text out of nothing
  const std::string_view bytes = fuzz::Bytes(data, size);
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos && bytes.substr(start, 5) == "{\\rtf") {
    // Laid out as HTML is: no line ends in white space, never two blank
    // lines in a row. (Other bytes are plain text, kept as they are.)
    for (const char* fault : {" \n", "\t\n", "\n\n\n"})
      FUZZ_CHECK(document.text.find(fault) == std::string::npos);
    if (!document.text.empty())
      FUZZ_CHECK(document.text.back() != ' ' && document.text.back() != '\n');
  }
  for (const auto& bookmark : document.bookmarks) {
    FUZZ_CHECK(bookmark.offset <= document.text.size());
    FUZZ_CHECK(bookmark.name.size() <= 15);
  }
  return 0;
}
