// The converter stand-in's control file: a small, strict XML reader and the
// iSiloX document structure read from it. Portable C++, no <windows.h>.
//
// The bytes are text in the system ANSI code page and are never transcoded:
// names, attribute values and text keep their bytes. Character references
// (&#NN; &#xHH;) must name a code point 1-255, which becomes that byte; any
// other is an error (the control file is single-byte text).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // character data directly inside, entities decoded
  std::vector<XmlElement> children;

  // First child whose name matches, ignoring ASCII case; nullptr if none.
  const XmlElement* Child(std::string_view childName) const;
};

// Parses a whole document: optional XML declaration, comments and
// processing instructions around exactly one root element. Supports
// attributes (single or double quotes), the five predefined entities,
// character references, comments, processing instructions and CDATA.
// A DOCTYPE, mismatched or unclosed tags, duplicate attributes, a stray '<'
// or '&', text outside the root and the like are errors. On failure returns
// false with "line N: reason" in error.
bool ParseXml(std::string_view document, XmlElement& root, std::string& error);

struct ControlFile {
  std::string sourcePath;       // iSiloXDocument/Source/Sources/Path (first)
  std::string title;            // iSiloXDocument/Destination/Title
  std::string destinationPath;  // iSiloXDocument/Destination/Files/Path (first)
};

// Parses the control file and picks out the paths and the title (element
// names matched ignoring ASCII case, values trimmed of XML whitespace,
// unknown elements ignored). A missing element, an empty path or a root
// other than iSiloXDocument is an error.
bool ParseControlFile(std::string_view document, ControlFile& out, std::string& error);
