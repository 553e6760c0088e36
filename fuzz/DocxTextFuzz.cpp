// A Word document from anywhere: a zip as a whole .docx package; anything
// else as its parts (main document, styles, numbering, properties, the main
// document's relationships, a picture, footnotes, endnotes, split at
// "\n----\n"), packaged here, as mutated zips rarely pass their checksums.
#include <array>
#include <vector>

#include "fuzz/DocumentChecks.h"
#include "tests/morvanedoc/Rendered.h"
#include "tests/morvanedoc/ZipBuilder.h"

namespace {

std::string Package(std::string_view bytes) {
  constexpr std::array<const char*, 8> kParts{"word/document.xml",
                                              "word/styles.xml",
                                              "word/numbering.xml",
                                              "docProps/core.xml",
                                              "word/_rels/document.xml.rels",
                                              "word/media/image1.png",
                                              "word/footnotes.xml",
                                              "word/endnotes.xml"};
  std::vector<ziptest::File> files;
  for (const char* name : kParts) {
    const std::size_t end = std::min(bytes.find("\n----\n"), bytes.size());
    files.push_back({name, std::string(bytes.substr(0, end)), false});
    bytes.remove_prefix(std::min(end + 6, bytes.size()));
  }
  return ziptest::MakeZip(files);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  const std::string package = bytes.substr(0, 2) == "PK" ? std::string(bytes) : Package(bytes);
  morvanedoc::WordDocument document;
  std::string error;
  const unsigned codePage = size > 0 && data[size - 1] % 2 ? 1251 : 1252;
  if (!morvanedoc::ReadDocx(package, codePage, document, error)) {
    FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  fuzz::CheckDocumentText(document.text);
  fuzz::CheckLayout(document.text.text);
  return 0;
}
