// A text file from anywhere: byte order marks, UTF-16, line ends, NULs,
// form feeds.
#include "fuzz/Fuzz.h"
#include "tests/morvanedoc/Rendered.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const unsigned codePage = size > 0 && data[0] % 2 ? 1251 : 1252;
  const std::string text = morvanedoc::PlainText(fuzz::Bytes(data, size), codePage);
  FUZZ_CHECK(text.find('\0') == std::string::npos);
  FUZZ_CHECK(text.find('\r') == std::string::npos);
  FUZZ_CHECK(text.find('\f') == std::string::npos);  // a form feed is an empty line
  return 0;
}
