/*
 * Walks a document's blocks and inlines depth first. For each picture that has no bytes, it
 * resolves the picture's location against the source file's folder with FileOf, reads that file
 * through Io and copies its bytes into the picture. A per-path map caches every read, storing
 * failures as empty strings, so each file is read at most once per call.
 */
#include "morvanedoc/Pictures.h"

#include <map>
#include <optional>
#include <vector>

#include "morvanedoc/text/Percent.h"

namespace morvanedoc {
namespace {

// The file a relative location names beside `sourcePath`, or none.
std::optional<std::string> FileOf(std::string_view location, const std::string& sourcePath) {
  // Drops any query or fragment first, so "a.png?v=2#x" resolves as "a.png".
  location = location.substr(0, location.find_first_of("?#"));
  const std::size_t colon = location.find(':');
  // A colon before the first '/', or any colon when there is no '/' at all, is taken as a scheme
  // and rejects the location.
  if (location.empty() || (colon != std::string_view::npos && colon < location.find('/')) ||
      location.front() == '/' || location.front() == '\\')
    return std::nullopt;  // an address with a scheme, or a path from a root
  const std::size_t slash = sourcePath.find_last_of("\\/");
  std::vector<std::string> parts;
  const std::string folder = slash == std::string::npos ? "" : sourcePath.substr(0, slash);
  const std::string whole = folder + "\\" + PercentDecoded(location);
  std::size_t at = 0;
  // Splits on either separator, and the `<=` lets the part after the last separator run too. For
  // "C:\books" and "../pics/x.png" the parts go C:, books, then ".." drops books, giving
  // "C:\pics\x.png". The first part is never popped, and an empty part is kept only in first
  // place.
  while (at <= whole.size()) {
    const std::size_t end = std::min(whole.find_first_of("\\/", at), whole.size());
    const std::string part = whole.substr(at, end - at);
    if (part == "..") {
      if (parts.size() > 1) parts.pop_back();
    } else if (part != "." && !(part.empty() && !parts.empty())) {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "\\") + part;
  return path;
}

class Loader {
 public:
  Loader(const std::string& sourcePath, Io& io) : sourcePath_(sourcePath), io_(io) {}

  void Blocks(std::vector<Block>& blocks) {
    for (Block& block : blocks) {
      Inlines(block.inlines);
      Blocks(block.children);
    }
  }

 private:
  void Inlines(std::vector<Inline>& inlines) {
    for (Inline& item : inlines) {
      if (item.kind == Inline::Kind::kPicture && item.picture.bytes.empty()) Load(item.picture);
      Inlines(item.children);
    }
  }

  void Load(Picture& picture) {
    const std::optional<std::string> file = FileOf(picture.location, sourcePath_);
    if (!file) return;
    // The map is keyed by the resolved path, so two locations naming one file share a single read.
    auto [read, isNew] = read_.try_emplace(*file);
    // A failed or oversize read is cached as empty, so the picture keeps no bytes and the file is
    // not tried again.
    if (isNew && (io_.ReadFile(*file, read->second) != IoError::kNone ||
                  read->second.size() > kLargestPicture))
      read->second.clear();
    picture.bytes = read->second;
  }

  const std::string& sourcePath_;
  Io& io_;
  std::map<std::string, std::string> read_;  // by path
};

}  // namespace

void LoadPictures(Document& document, const std::string& sourcePath, Io& io) {
  Loader(sourcePath, io).Blocks(document.blocks);
}

}  // namespace morvanedoc
