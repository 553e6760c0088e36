#include "morvanedoc/Document.h"

#include "morvanedoc/CodePage.h"
#include "morvanedoc/DocxText.h"
#include "morvanedoc/HtmlText.h"
#include "morvanedoc/RtfText.h"

namespace morvanedoc {

bool ReadDocument(const DocumentJob& job, std::string_view source, unsigned ansiCodePage,
                  DocumentText& text, std::string& name, std::string& error) {
  std::string title = job.title;
  if (IsDocxPath(job.sourcePath)) {
    WordDocument document;
    if (!ReadDocx(source, ansiCodePage, document, error)) return false;
    text = std::move(document.text);
    if (title.empty()) title = document.title;
  } else if (IsHtmlPath(job.sourcePath)) {
    text = HtmlToText(source, ansiCodePage);
  } else if (IsRtfPath(job.sourcePath)) {
    text = RtfToText(source, ansiCodePage);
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
