#pragma once
// The pictures a document names by a file path, read for a writer that
// keeps pictures. Portable C++: files are read through `Io`.
#include <string>

#include "morvanedoc/Run.h"
#include "morvanedoc/model/Document.h"

namespace morvanedoc {

// Gives each picture of the document that has no bytes of its own but a
// location relative to the source's folder (an HTML page's <img src>:
// "%"-escapes decoded, "/" or "\" between folders, "." and ".." followed,
// a query or fragment ignored) the bytes of that file. Addresses with a
// scheme ("http:", "data:"), absolute paths, files that cannot be read and
// files over kLargestPicture are left alone: their alt text stands in
// for them. Each file is read once however often the document shows it.
void LoadPictures(Document& document, const std::string& sourcePath, Io& io);

}  // namespace morvanedoc
