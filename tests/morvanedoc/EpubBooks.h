#pragma once
// EPUB books made in the tests: the zip with its mimetype and container,
// and the package document's parts.
#include <string>
#include <vector>

#include "ZipBuilder.h"

namespace epubtest {

inline std::string Container(const std::string& packagePath) {
  return "<?xml version=\"1.0\"?>\n"
         "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
         "<rootfiles><rootfile full-path=\"" +
         packagePath + "\" media-type=\"application/oebps-package+xml\"/></rootfiles></container>";
}

// A package document; `manifest` and `spine` are its items and itemrefs.
inline std::string Package(const std::string& title, const std::string& manifest,
                           const std::string& spine, const std::string& spineAttributes = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
         "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
         title + "</dc:title></metadata><manifest>" + manifest + "</manifest><spine" +
         spineAttributes + ">" + spine + "</spine></package>";
}

inline std::string Item(const std::string& id, const std::string& href,
                        const std::string& type = "application/xhtml+xml",
                        const std::string& more = "") {
  return "<item id=\"" + id + "\" href=\"" + href + "\" media-type=\"" + type + "\"" + more + "/>";
}

inline std::string Page(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>t</title></head><body>" +
         body + "</body></html>";
}

// The zip of a book: mimetype first and stored, then the container naming
// `packagePath`, then `files`.
inline std::string Book(const std::string& packagePath, std::vector<ziptest::File> files) {
  files.insert(files.begin(), {{"mimetype", "application/epub+zip", false},
                               {"META-INF/container.xml", Container(packagePath)}});
  return ziptest::MakeZip(files);
}

}  // namespace epubtest
