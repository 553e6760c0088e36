#include "morvanedoc/Epub.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "morvanedoc/CodePage.h"
#include "morvanedoc/EpubPackage.h"
#include "morvanedoc/EpubToc.h"
#include "morvanedoc/FileName.h"
#include "morvanedoc/HtmlText.h"
#include "morvanedoc/Xml.h"
#include "morvanedoc/Zip.h"

namespace morvanedoc {
namespace {

constexpr std::string_view kZipStart = "PK\x03\x04";
constexpr std::size_t kFirstNameOffset = 30;
constexpr std::string_view kMimetype = "mimetypeapplication/epub+zip";
constexpr std::string_view kContainerPath = "META-INF/container.xml";
constexpr std::string_view kEncryptionPath = "META-INF/encryption.xml";
constexpr std::string_view kChapterBreak = "\n\n";

// The encoding an XML declaration names, if it names one.
std::optional<Encoding> XmlDeclaredEncoding(std::string_view bytes) {
  if (bytes.substr(0, 5) != "<?xml") return std::nullopt;
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  const std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t open = declaration.find_first_of("\"'", at);
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = declaration.find(declaration[open], open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const auto encoding = EncodingByLabel(declaration.substr(open + 1, close - open - 1));
  if (encoding == Encoding::kUtf16Le || encoding == Encoding::kUtf16Be) return Encoding::kUtf8;
  return encoding;
}

// The label as a bookmark's whole name, written in the code page.
std::string BookmarkName(std::string_view label, const CodePageWriter& writer) {
  std::string name = writer.Encode(Decode(label, Encoding::kUtf8));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

class BookReader {
 public:
  BookReader(std::string_view bytes, unsigned ansiCodePage)
      : zip_(bytes), ansiCodePage_(ansiCodePage) {}

  bool Read(Book& book, std::string& error) {
    EpubPackage package;
    if (!zip_.Open(error) || !ReadPackageOf(package, error)) return false;
    if (IsProtected(package)) {
      error = "the book is protected (DRM): its content is encrypted";
      return false;
    }
    const std::vector<TocEntry> toc = ReadToc(package);
    std::map<std::string, std::vector<std::string>> wanted;  // fragments asked for, by file
    for (const TocEntry& entry : toc)
      if (!entry.fragment.empty()) wanted[entry.path].push_back(entry.fragment);
    std::vector<Bookmark> headings;
    for (std::size_t i = 0; i < package.spine.size(); ++i) {
      if (!package.spineIsText[i]) continue;
      if (!AddPage(package.spine[i], wanted[package.spine[i]], book.text.text, headings, error))
        return false;
    }
    book.text.bookmarks = toc.empty() ? std::move(headings) : Bookmarks(toc);
    book.title = package.title;
    return true;
  }

 private:
  struct Page {
    std::uint32_t start;                             // where its text starts in the book
    std::map<std::string, std::uint32_t> fragments;  // the places of the ids asked for
  };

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

  bool AddPage(const std::string& path, const std::vector<std::string>& ids, std::string& text,
               std::vector<Bookmark>& headings, std::string& error) {
    if (!zip_.Find(path)) {
      error = "the book's spine names \"" + path + "\", which the book lacks";
      return false;
    }
    std::string bytes;
    if (!Entry(path, bytes, error)) return false;
    std::vector<std::uint32_t> places;
    const DocumentText page =
        HtmlToText(bytes, ansiCodePage_, XmlDeclaredEncoding(bytes), ids, places);
    const std::size_t start = text.size() + (text.empty() ? 0 : kChapterBreak.size());
    if (!page.text.empty()) {
      if (!text.empty()) text += kChapterBreak;
      text += page.text;
    }
    Page& recorded =
        pages_.try_emplace(path, Page{static_cast<std::uint32_t>(start), {}}).first->second;
    for (std::size_t i = 0; i < ids.size(); ++i)
      recorded.fragments.try_emplace(ids[i], static_cast<std::uint32_t>(start + places[i]));
    for (const Bookmark& heading : page.bookmarks)
      headings.push_back({heading.name, static_cast<std::uint32_t>(start + heading.offset)});
    textLength_ = text.size();
    return true;
  }

  // The table of contents' entries whose targets were read, at their places.
  std::vector<Bookmark> Bookmarks(const std::vector<TocEntry>& toc) const {
    const CodePageWriter writer(AnsiEncoding(ansiCodePage_));
    std::vector<Bookmark> bookmarks;
    for (const TocEntry& entry : toc) {
      const auto page = pages_.find(entry.path);
      if (page == pages_.end()) continue;
      std::uint32_t offset = page->second.start;
      if (const auto place = page->second.fragments.find(entry.fragment);
          place != page->second.fragments.end())
        offset = place->second;
      const std::string name = BookmarkName(entry.label, writer);
      if (!name.empty())
        bookmarks.push_back({name, std::min(offset, static_cast<std::uint32_t>(textLength_))});
    }
    ShortenBookmarkNames(bookmarks);  // as a page's headings are named
    return bookmarks;
  }

  ZipArchive zip_;
  unsigned ansiCodePage_;
  std::map<std::string, Page> pages_;
  std::size_t textLength_ = 0;
};

}  // namespace

bool IsEpub(std::string_view path, std::string_view bytes) {
  if (HasExtension(path, "epub")) return true;
  return bytes.size() >= kFirstNameOffset + kMimetype.size() &&
         bytes.substr(0, kZipStart.size()) == kZipStart &&
         bytes.substr(kFirstNameOffset, kMimetype.size()) == kMimetype;
}

bool ReadEpub(std::string_view bytes, unsigned ansiCodePage, Book& book, std::string& error) {
  book = Book{};
  return BookReader(bytes, ansiCodePage).Read(book, error);
}

}  // namespace morvanedoc
