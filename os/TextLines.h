#pragma once
// How a text file's bytes split into lines: CR LF or LF ends a line, and a
// Ctrl-Z marks the end of the text. Portable, shared by every os/ backend.
#include <string>
#include <vector>

namespace os {

std::vector<std::string> SplitTextLines(std::string content);

}  // namespace os
