#include "morvanedoc/epub/Reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "morvanedoc/epub/Package.h"
#include "morvanedoc/epub/Toc.h"
#include "morvanedoc/html/Reader.h"
#include "morvanedoc/model/Builder.h"
#include "morvanedoc/model/Walk.h"
#include "morvanedoc/text/CodePage.h"
#include "morvanedoc/text/FileName.h"
#include "morvanedoc/xml/Core.h"
#include "morvanedoc/zip/Archive.h"

namespace morvanedoc {
namespace {

constexpr std::string_view kZipStart = "PK\x03\x04";
constexpr std::size_t kFirstNameOffset = 30;
constexpr std::string_view kMimetype = "mimetypeapplication/epub+zip";
constexpr std::string_view kContainerPath = "META-INF/container.xml";
constexpr std::string_view kEncryptionPath = "META-INF/encryption.xml";

// The encoding a page's XML declaration names, if it names one. A UTF-16
// one means UTF-8: the declaration was just read as ASCII.
std::optional<Encoding> DeclaredEncoding(std::string_view bytes) {
  const std::optional<std::string_view> label = XmlDeclaredEncoding(bytes);
  if (!label) return std::nullopt;
  const auto encoding = EncodingByLabel(*label);
  if (encoding == Encoding::kUtf16Le || encoding == Encoding::kUtf16Be) return Encoding::kUtf8;
  return encoding;
}

class BookReader {
 public:
  explicit BookReader(std::string_view bytes) : zip_(bytes) {}

  bool Read(Document& book, std::string& error) {
    EpubPackage package;
    if (!zip_.Open(error) || !ReadPackageOf(package, error)) return false;
    if (IsProtected(package)) {
      error = "the book is protected (DRM): its content is encrypted";
      return false;
    }
    DocumentBuilder builder;
    for (std::size_t i = 0; i < package.spine.size(); ++i) {
      // A file the spine lists again (with another fragment) is read once,
      // at its first place.
      if (!package.spineIsText[i] || read_.contains(package.spine[i])) continue;
      if (!AddPage(package.spine[i], builder, error)) return false;
    }
    book.blocks = builder.Finish();
    for (Block& chapter : book.blocks) AddPictures(chapter.id, chapter.children);
    book.contents = Contents(ReadToc(package), book.blocks);
    book.title = package.title;
    return true;
  }

 private:
  // The bytes of the book's own pictures that the page `page` shows (each
  // entry read once); a picture the book lacks, or one outside it, keeps
  // none and shows its alt text.
  void AddPictures(const std::string& page, std::vector<Block>& blocks) {
    for (Block& block : blocks) {
      AddPictures(page, block.inlines);
      AddPictures(page, block.children);
    }
  }
  void AddPictures(const std::string& page, std::vector<Inline>& inlines) {
    for (Inline& item : inlines) {
      if (item.kind == Inline::Kind::kPicture && item.picture.bytes.empty() &&
          !item.picture.location.empty())
        item.picture.bytes = PictureBytes(page, item.picture.location);
      AddPictures(page, item.children);
    }
  }
  const std::string& PictureBytes(const std::string& page, const std::string& location) {
    std::string fragment;
    const std::string path = ResolveHref(page, location, fragment);
    auto [found, isNew] = pictures_.try_emplace(path);
    std::string ignored;
    const ZipEntry* entry = path.empty() ? nullptr : zip_.Find(path);
    if (isNew && entry && !zip_.Read(*entry, found->second, ignored)) found->second.clear();
    return found->second;
  }

  bool Entry(std::string_view path, std::string& bytes, std::string& error) {
    const ZipEntry* entry = zip_.Find(path);
    if (!entry) {
      error = "the book lacks \"" + std::string(path) + "\"";
      return false;
    }
    return zip_.Read(*entry, bytes, error);
  }

  bool ReadPackageOf(EpubPackage& package, std::string& error) {
    std::string xml;
    std::string packagePath;
    if (!Entry(kContainerPath, xml, error) || !ReadContainer(xml, packagePath, error)) return false;
    if (!zip_.Find(packagePath)) {
      error = "the book lacks its package document \"" + packagePath + "\"";
      return false;
    }
    return Entry(packagePath, xml, error) && ReadPackage(xml, packagePath, package, error);
  }

  bool IsProtected(const EpubPackage& package) {
    std::string xml;
    std::string ignored;
    if (!Entry(kEncryptionPath, xml, ignored)) return false;
    // Fonts may be obfuscated by a book's publisher; only encrypted text
    // keeps the book from being read.
    for (const std::string& path : EncryptedPaths(xml)) {
      if (path == package.navPath || path == package.ncxPath) return true;
      if (std::find(package.spine.begin(), package.spine.end(), path) != package.spine.end())
        return true;
    }
    return false;
  }

  std::vector<TocEntry> ReadToc(const EpubPackage& package) {
    std::string bytes;
    std::string ignored;
    std::vector<TocEntry> toc;
    if (!package.navPath.empty() && Entry(package.navPath, bytes, ignored))
      toc = ReadNav(bytes, package.navPath);
    if (toc.empty() && !package.ncxPath.empty() && Entry(package.ncxPath, bytes, ignored))
      toc = ReadNcx(bytes, package.ncxPath);
    return toc;
  }

  bool AddPage(const std::string& path, DocumentBuilder& builder, std::string& error) {
    if (!zip_.Find(path)) {
      error = "the book's spine names \"" + path + "\", which the book lacks";
      return false;
    }
    std::string bytes;
    if (!Entry(path, bytes, error)) return false;
    Block chapter;
    chapter.kind = Block::Kind::kChapter;
    chapter.id = path;
    builder.Open(std::move(chapter));
    ReadHtmlPage(bytes, DeclaredEncoding(bytes), path + "#", builder);
    builder.Close();
    read_.insert(path);
    return true;
  }

  // The table of contents' entries whose pages were read, each leading to
  // its target, or to its page where the page has no such anchor.
  std::vector<ContentsEntry> Contents(const std::vector<TocEntry>& toc,
                                      const std::vector<Block>& blocks) const {
    const std::set<std::string> anchors = AnchorNames(blocks);
    std::vector<ContentsEntry> contents;
    for (const TocEntry& entry : toc) {
      if (!read_.contains(entry.path)) continue;
      std::string target = entry.path + "#" + entry.fragment;
      if (entry.fragment.empty() || !anchors.contains(target)) target = entry.path;
      contents.push_back({Decode(entry.label, Encoding::kUtf8), std::move(target)});
    }
    return contents;
  }

  ZipArchive zip_;
  std::set<std::string> read_;                   // the pages read
  std::map<std::string, std::string> pictures_;  // by path in the book
};

}  // namespace

bool IsEpub(std::string_view path, std::string_view bytes) {
  if (HasExtension(path, "epub")) return true;
  const bool mimetypeFirst = bytes.size() >= kFirstNameOffset + kMimetype.size() &&
                             bytes.substr(0, kZipStart.size()) == kZipStart &&
                             bytes.substr(kFirstNameOffset, kMimetype.size()) == kMimetype;
  return mimetypeFirst || ZipHolds(bytes, kContainerPath);
}

bool ReadEpub(std::string_view bytes, Document& book, std::string& error) {
  book = Document{};
  return BookReader(bytes).Read(book, error);
}

}  // namespace morvanedoc
