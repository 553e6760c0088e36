#pragma once
// Turns a rich-text document into the plain text and facts the HTML and text
// exports need. Free of <windows.h> so it can be tested on any host.

#include <string>
#include <string_view>

namespace word_standin {

// Text is in the ANSI code page (Windows-1252) with '\n' ending each line.
struct DocumentContent {
  std::string text;
  std::string title;        // from {\info{\title ...}}, empty when absent
  bool hasPicture = false;  // a \pict appeared anywhere in the document
};

bool LooksLikeRtf(std::string_view bytes);

DocumentContent ReadRtf(std::string_view rtf);

// Anything that is not RTF is taken as text; only line ends are normalised.
DocumentContent ReadPlainText(std::string_view bytes);

// Picks the reader by content, not by file name: test ".doc" files hold RTF.
DocumentContent ReadDocument(std::string_view bytes);

// Windows-1252 byte for a Unicode code point, '?' when it has none.
char AnsiFromCodePoint(long codePoint);

}  // namespace word_standin
