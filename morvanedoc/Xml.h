#pragma once
// A small XML reader for control files: elements, attributes and text,
// read from UTF-8 text. Portable C++.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvanedoc {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // character data directly inside, references decoded
  std::vector<XmlElement> children;

  // First child whose name matches, ignoring ASCII case; nullptr if none.
  const XmlElement* Child(std::string_view childName) const;
};

// Parses a whole document: an optional XML declaration, comments,
// processing instructions and a document type declaration around exactly
// one root element. Attributes take single or double quotes; the five
// predefined entities and character references (&#NN; &#xHH;) are decoded.
// Written as people write control files by hand, an end tag may differ from
// its start tag in case, and a '&' that starts no known reference stands
// for itself. A mismatched or unclosed tag, a duplicate attribute, a stray
// '<', text outside the root and the like are errors: false, with
// "line N: reason" in `error`.
bool ParseXml(std::string_view text, XmlElement& root, std::string& error);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The part of a qualified name after its prefix ("title" for "dc:title").
std::string_view LocalName(std::string_view name);

}  // namespace morvanedoc
