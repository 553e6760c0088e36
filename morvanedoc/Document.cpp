#include "morvanedoc/Document.h"

#include "morvanedoc/CodePage.h"
#include "morvanedoc/HtmlText.h"
#include "morvanedoc/PalmDoc.h"

namespace morvanedoc {

bool ConvertDocument(const DocumentJob& job, std::string_view source, unsigned ansiCodePage, std::uint32_t palmTime,
                     std::vector<std::uint8_t>& database, std::string& error) {
  const CodePageWriter writer(AnsiEncoding(ansiCodePage));
  const std::string title = job.title.empty() ? NameStem(job.sourcePath) : job.title;
  const std::string name = writer.Encode(Decode(title, Encoding::kUtf8));
  try {
    database = BuildPalmDocDatabase(name, DocumentText(job.sourcePath, source), palmTime);
  } catch (const palmdoc::PalmDocError& e) {
    error = e.what();
    return false;
  }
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
