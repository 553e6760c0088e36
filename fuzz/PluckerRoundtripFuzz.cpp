// A web page (or, starting "{\rtf", a rich-text document, for its notes)
// from anywhere as a Plucker document, read back by the independent reader:
// whatever the page holds, the document is whole, every link leads
// somewhere and every record stays within the format's sizes.
#include <cstdlib>

#include "fuzz/Fuzz.h"
#include "morvanedoc/html/Reader.h"
#include "morvanedoc/plucker/Database.h"
#include "morvanedoc/rtf/Reader.h"
#include "tools/pdbinfo/PluckerReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const unsigned codePage = size > 0 && data[0] % 2 ? 1251 : 1252;
  const std::string_view input = fuzz::Bytes(data, size);
  const morvanedoc::Document document = input.starts_with("{\\rtf")
                                            ? morvanedoc::ReadRtf(input)
                                            : morvanedoc::ReadHtml(input, codePage);
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!morvanedoc::plucker::BuildDocument("Fuzz", document, morvanedoc::AnsiEncoding(codePage), 0,
                                          bytes, error))
    return 0;  // too many records: refused, and said so
  pluckerreader::Document read;
  if (!pluckerreader::ReadDocument(bytes, read, error)) {
    std::fprintf(stderr, "unreadable: %s\n", error.c_str());
    std::abort();
  }
  for (const auto& text : read.texts)
    for (const auto& paragraph : text.paragraphs)
      if (paragraph.text.find('\0') != std::string::npos) std::abort();
  return 0;
}
