#pragma once
#include <string>

// Has the word processor export a Word or rich-text document to HTML (with
// its pictures, in a scratch folder) or to plain text, converts the result
// with ConvertAndInstall and removes the intermediate files. A failed HTML
// export offers a second attempt in text format.
void ConvertWithWord(const std::string& path);
