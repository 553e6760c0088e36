#pragma once
// The parts of a .docx package around its text: relationships, paragraph
// styles, list numbering and the document's title. Portable C++.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace morvanedoc::docx {

// The target of the first relationship in a relationships part whose type
// ends in "/" + `type`, as a part name inside the package, resolved against
// the folder of `source` (the part the relationships belong to; empty for
// the package itself). Nullopt when there is none, or it is external.
std::optional<std::string> RelatedPart(std::string_view relationships, std::string_view source,
                                       std::string_view type);

// The parts inside the package that a relationships part leads to, by
// relationship id, resolved against the folder of `source` as RelatedPart
// resolves them; external relationships are left out.
std::map<std::string, std::string> PartsById(std::string_view relationships,
                                             std::string_view source);

// The relationships part of `part`: "word/_rels/document.xml.rels" for
// "word/document.xml", "_rels/.rels" for the package (empty).
std::string RelationshipsOf(std::string_view part);

// A paragraph style's outline level, -1 for none.
class Styles {
 public:
  void Read(std::string_view xml);
  // The style's own outline level, else its base style's, else that of its
  // name (or, for a style not defined, its id) "heading 1" to "heading 9"
  // (0 to 8); -1 for none. An empty id is the default paragraph style.
  int OutlineLevel(const std::string& styleId) const;

 private:
  struct Style {
    std::string basedOn;
    int outlineLevel = -1;
    int nameLevel = -1;
  };
  std::map<std::string, Style> styles_;
  std::string default_;
};

inline constexpr int kListLevels = 9;

// List labels: each numbered paragraph takes the next number of its list
// (numId) at its level; a level's count restarts after a paragraph at a
// shallower level of the same list.
class Numbering {
 public:
  void Read(std::string_view xml);
  // The label of the next paragraph of list `numId` at `level` ("•" for a
  // bullet, "2." or "1.a)" and the like for a number), empty for none.
  std::u32string NextLabel(const std::string& numId, int level);

 private:
  struct Level {
    std::string format = "decimal";
    std::u32string text;
    long start = 1;
  };
  using Levels = std::array<Level, kListLevels>;
  struct Counter {
    std::array<long, kListLevels> value{};
    std::array<bool, kListLevels> started{};
  };
  std::map<std::string, Levels> abstract_;
  std::map<std::string, std::string> lists_;  // numId to abstractNumId
  std::map<std::string, Counter> counters_;
};

// The notes of a footnotes or endnotes part (word/footnotes.xml,
// word/endnotes.xml): the content of each `element` ("footnote",
// "endnote") as XML, by its id; the first of an id counts. A separator or
// any other note whose w:type is not "normal" is none.
std::map<std::string, std::string_view> NoteContents(std::string_view xml,
                                                     std::string_view element);

// The title in a core-properties part (dc:title), white space collapsed,
// UTF-8; empty for none.
std::string CoreTitle(std::string_view xml);

}  // namespace morvanedoc::docx
