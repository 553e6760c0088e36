#pragma once
// The files the stand-in writes: HTML with one <p> per line, text with CRLF
// line ends, and a tiny picture for documents that had one. Free of
// <windows.h> so it can be tested on any host.

#include <string>
#include <string_view>
#include <vector>

namespace word_standin {

struct HtmlPage {
  std::string title;        // ANSI, not yet escaped
  std::string text;         // ANSI, '\n' ends each line
  std::string pictureFile;  // src of the <img>, empty for none
};

std::string EscapeHtml(std::string_view text);

// The lines of `text`; a final '\n' ends the last line rather than starting
// an empty one.
std::vector<std::string_view> SplitLines(std::string_view text);

std::string RenderHtml(const HtmlPage& page);

std::string RenderPlainText(std::string_view text);

// Name of the picture written beside an HTML file with the given stem.
std::wstring PictureFileName(std::wstring_view htmlStem);

// A valid 1x1 GIF.
std::string_view TinyGif();

}  // namespace word_standin
