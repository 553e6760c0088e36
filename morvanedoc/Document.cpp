#include "morvanedoc/Document.h"

#include "morvanedoc/CodePage.h"
#include "morvanedoc/Epub.h"
#include "morvanedoc/HtmlText.h"

namespace morvanedoc {

bool ReadDocument(const DocumentJob& job, std::string_view source, unsigned ansiCodePage,
                  DocumentText& text, std::string& name, std::string& error) {
  std::string title = job.title;
  if (IsEpub(job.sourcePath, source)) {
    Book book;
    if (!ReadEpub(source, ansiCodePage, book, error)) return false;
    text = std::move(book.text);
    if (title.empty()) title = book.title;
  } else if (IsHtmlPath(job.sourcePath)) {
    text = HtmlToText(source, ansiCodePage);
  } else {
    text = DocumentText{PlainText(source, ansiCodePage), {}};
  }
  if (title.empty()) title = NameStem(job.sourcePath);
  name = CodePageWriter(AnsiEncoding(ansiCodePage)).Encode(Decode(title, Encoding::kUtf8));
  return true;
}

std::string NameStem(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace morvanedoc
