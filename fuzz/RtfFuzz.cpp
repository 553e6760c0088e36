// A document handed to the word-processor stand-in: RTF or anything else.
#include "RtfReader.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Whatever the bytes, the text comes back (the sanitizers watch the reading).
  const auto content = word_standin::ReadDocument(fuzz::Bytes(data, size));
  FUZZ_CHECK(content.text.size() <= 4 * size + 16);
  return 0;
}
