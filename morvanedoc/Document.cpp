#include "morvanedoc/Document.h"

#include "morvanedoc/CodePage.h"
#include "morvanedoc/HtmlText.h"
#include "morvanedoc/PalmDocDatabase.h"
#include "morvanedoc/RtfText.h"

namespace morvanedoc {
namespace {

DocumentText ReadText(std::string_view path, std::string_view source, unsigned ansiCodePage) {
  if (IsHtmlPath(path)) return HtmlToText(source, ansiCodePage);
  if (IsRtfPath(path)) return RtfToText(source, ansiCodePage);
  return DocumentText{PlainText(source, ansiCodePage), {}};
}

}  // namespace

bool ConvertDocument(const DocumentJob& job, std::string_view source, unsigned ansiCodePage,
                     std::uint32_t palmTime, std::vector<std::uint8_t>& database,
                     std::string& error) {
  const std::string title = job.title.empty() ? NameStem(job.sourcePath) : job.title;
  const std::string name =
      CodePageWriter(AnsiEncoding(ansiCodePage)).Encode(Decode(title, Encoding::kUtf8));
  const DocumentText text = ReadText(job.sourcePath, source, ansiCodePage);
  return BuildDatabase(name, text, palmTime, database, error);
}

std::string NameStem(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace morvanedoc
