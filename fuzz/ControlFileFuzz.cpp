// A control file as a user may have edited it, through a whole converter
// run: every source it names exists (a document of the kind its path
// names), so whatever it says, the run either writes each database it
// promises or reports why in single lines and leaves no file behind.
#include "fuzz/Fuzz.h"
#include "morvanedoc/Run.h"
#include "tests/morvanedoc/DocxPackages.h"
#include "tests/morvanedoc/EpubBooks.h"
#include "tests/morvanedoc/MemoryIo.h"

namespace {

bool Names(const std::string& path, const char* word) {
  return path.find(word) != std::string::npos;
}

// A document of the kind a word in its path names, whatever its extension
// says: a Word document, a book, rich text, a Word 97-2003 document, some
// other zip; else a page.
std::string SourceFor(const std::string& path) {
  if (Names(path, "word")) return docxtest::Package(docxtest::Paragraph("text of " + path));
  if (Names(path, "book"))
    return epubtest::Book("p.opf",
                          {{"p.opf", epubtest::Package("Any", epubtest::Item("c", "c.xhtml"),
                                                       "<itemref idref=\"c\"/>")},
                           {"c.xhtml", epubtest::Page("<h1>Book</h1>")}});
  if (Names(path, "rich")) return "{\\rtf1{\\info{\\title Any}}{\\pard\\outlinelevel0 Rich\\par}}";
  if (Names(path, "old")) return "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(64, '\0');
  if (Names(path, "zip")) return ziptest::MakeZip({{"a.txt", path}});
  return "<title>Any</title><h1>Page</h1>text of " + path;
}

// Every source the control file names exists, and every folder.
class AnySourceIo final : public morvanedoc::MemoryIo {
 public:
  explicit AnySourceIo(std::string control) {
    files["control.ixl"] = std::move(control);
    everyFolderExists = true;
  }

  morvanedoc::IoError ReadFile(const std::string& path, std::string& bytes) override {
    if (files.count(path)) return MemoryIo::ReadFile(path, bytes);
    bytes = SourceFor(path);
    return morvanedoc::IoError::kNone;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AnySourceIo io{std::string(fuzz::Bytes(data, size))};
  const int exitCode = morvanedoc::RunConverter({"-Hs", "-x", "control.ixl"}, io);
  FUZZ_CHECK((exitCode == morvanedoc::kExitOk) == io.errors.empty());
  for (const std::string& line : io.errors) {
    FUZZ_CHECK(!line.empty() && line.find_first_of("\r\n") == std::string::npos);
  }
  // A control file it cannot read leaves only itself.
  if (exitCode == morvanedoc::kExitBadControlFile) FUZZ_CHECK(io.files.size() == 1);
  return 0;
}
