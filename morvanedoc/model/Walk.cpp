#include "morvanedoc/model/Walk.h"

#include <utility>

namespace morvanedoc {
namespace {

void Collect(const std::vector<Inline>& inlines, std::set<std::string>& names) {
  for (const Inline& item : inlines) {
    if (item.kind == Inline::Kind::kAnchor) names.insert(item.target);
    Collect(item.children, names);
  }
}

void Collect(const std::vector<Block>& blocks, std::set<std::string>& names) {
  for (const Block& block : blocks) {
    if (block.kind == Block::Kind::kChapter && !block.id.empty()) names.insert(block.id);
    Collect(block.inlines, names);
    Collect(block.children, names);
  }
}

}  // namespace

std::set<std::string> AnchorNames(const std::vector<Block>& blocks) {
  std::set<std::string> names;
  Collect(blocks, names);
  return names;
}

Block NotesHeading() {
  Block words;
  words.inlines.push_back({});
  words.inlines.back().text = U"Notes";
  Block heading;
  heading.kind = Block::Kind::kHeading;
  heading.level = 1;
  heading.children.push_back(std::move(words));
  return heading;
}

}  // namespace morvanedoc
