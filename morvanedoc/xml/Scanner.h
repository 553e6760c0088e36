#pragma once
// A forgiving, streaming reader of the XML parts of office documents:
// tags and text one at a time, without building a tree, so that a large
// document costs no more than its bytes. Portable C++.
//
// Unlike ParseXml (Tree.h), which checks a hand-written control file, it
// never fails: a stray '<' is text, a tag left open at the end is dropped,
// and end tags need not match their start tags (the reader using it keeps
// its own state). Names are kept as written, prefix and all; LocalName
// gives the part after the prefix.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "morvanedoc/xml/Core.h"

namespace morvanedoc {

struct XmlToken {
  enum class Kind { kStart, kEnd, kText };
  Kind kind = Kind::kText;
  std::string_view name;        // kStart and kEnd: the qualified name
  std::string_view attributes;  // kStart: as written, between the name and '>'
  bool empty = false;           // kStart: an empty-element tag, "<a/>"
  std::u32string text;          // kText: references and CDATA decoded

  bool IsStart(std::string_view local) const {
    return kind == Kind::kStart && LocalName(name) == local;
  }
  bool IsEnd(std::string_view local) const {
    return kind == Kind::kEnd && LocalName(name) == local;
  }
  // The value of the attribute of this local name (its prefix ignored),
  // references decoded, in UTF-8; nullopt if the tag has none.
  std::optional<std::string> Attribute(std::string_view local) const;
};

class XmlScanner {
 public:
  // `xml` (UTF-8) must outlive the scanner.
  explicit XmlScanner(std::string_view xml) : xml_(xml) {}

  // The next tag or run of text; false at the end. Comments, processing
  // instructions and document type declarations are skipped; entities a
  // document type declares are not expanded.
  bool Next(XmlToken& token);
  // Where the next token starts: just past the one Next gave, a byte
  // offset into the XML.
  std::size_t Offset() const { return pos_; }

  // The text up to the next end tag of this local name, or to the end, the
  // text of elements inside it included; call it after a start tag.
  std::u32string TextUntilEnd(std::string_view local);

 private:
  bool Markup(XmlToken& token);
  void SkipDeclaration();
  bool Tag(XmlToken& token);
  void Text(XmlToken& token);

  std::string_view xml_;
  std::size_t pos_ = 0;
};

}  // namespace morvanedoc
