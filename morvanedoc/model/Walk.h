#pragma once
// Questions about a whole document's tree, and what the writers add to it
// alike. Portable C++.
#include <set>
#include <string>
#include <vector>

#include "morvanedoc/model/Document.h"

namespace morvanedoc {

// The names of the anchors and chapters among `blocks`, at any depth.
std::set<std::string> AnchorNames(const std::vector<Block>& blocks);

// The heading a document's notes stand under, after its blocks: "Notes",
// of level 1, listed.
Block NotesHeading();

}  // namespace morvanedoc
