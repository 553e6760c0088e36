#include "morvanedoc/BookTitle.h"

#include "morvanedoc/CodePage.h"
#include "morvanedoc/EpubPackage.h"
#include "morvanedoc/Zip.h"

namespace morvanedoc {
namespace {

// The container and the package document are small: a book whose two
// documents inflate to more is not read for its title.
constexpr std::uint64_t kMaxInflated = 16u << 20;

bool ReadEntry(ZipArchive& zip, std::string_view path, std::string& bytes) {
  const ZipEntry* entry = zip.Find(path);
  std::string error;
  return entry && zip.Read(*entry, bytes, error);
}

}  // namespace

bool ReadBookTitle(std::string_view book, unsigned ansiCodePage, std::string& title) {
  ZipArchive zip(book, kMaxInflated);
  std::string error;
  std::string xml;
  std::string packagePath;
  EpubPackage package;
  if (!zip.Open(error) || !ReadEntry(zip, "META-INF/container.xml", xml) ||
      !ReadContainer(xml, packagePath, error) || !ReadEntry(zip, packagePath, xml) ||
      !ReadPackage(xml, packagePath, package, error) || package.title.empty())
    return false;
  title = CodePageWriter(AnsiEncoding(ansiCodePage)).Encode(Decode(package.title, Encoding::kUtf8));
  return true;
}

}  // namespace morvanedoc
