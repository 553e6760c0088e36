#include "WordSession.h"

#include "ExportWindow.h"
#include "HtmlExport.h"
#include "Win32Text.h"

#include <fstream>
#include <sstream>

namespace word_standin {
namespace {

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return bytes.str();
}

bool writeFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

CallOutcome cannotWrite(const std::filesystem::path& path) {
  return CallOutcome::failure(L"Cannot write " + path.wstring() + L".");
}

CallOutcome noDocument() { return CallOutcome::failure(L"No document is open."); }

}  // namespace

CallOutcome WordSession::fileOpen(const std::wstring& path) {
  const std::filesystem::path documentPath(path);
  const std::optional<std::string> bytes = readFileBytes(documentPath);
  if (!bytes) return CallOutcome::failure(L"Cannot open " + path + L".");
  document_ = OpenDocument{readDocument(*bytes), documentPath};
  return CallOutcome::success();
}

std::string WordSession::htmlTitle() const {
  const std::string& title = document_->content.title;
  return title.empty() ? toAnsi(document_->path.stem().wstring()) : title;
}

CallOutcome WordSession::fileSaveHtml(const std::wstring& name, const TestControl& control) const {
  if (!document_) return noDocument();
  if (control.exportWindow()) {
    const std::optional<int> enters = runExportWindow(control.exportWindowTimeoutMs());
    if (!enters) return CallOutcome::failure(L"Cannot show the export window.");
    control.log("ExportWindow enters=" + std::to_string(*enters));
  }
  const std::filesystem::path htmlPath(name);
  HtmlPage page{htmlTitle(), document_->content.text, {}};
  if (document_->content.hasPicture) {
    const std::wstring picture = pictureFileName(htmlPath.stem().wstring());
    const std::filesystem::path picturePath = htmlPath.parent_path() / picture;
    if (!writeFileBytes(picturePath, tinyGif())) return cannotWrite(picturePath);
    page.pictureFile = toAnsi(picture);
  }
  if (!writeFileBytes(htmlPath, renderHtml(page))) return cannotWrite(htmlPath);
  return CallOutcome::success();
}

CallOutcome WordSession::fileSaveAs(const std::wstring& name, long format) const {
  if (!document_) return noDocument();
  if (format != kTextOnlyFormat) {
    return CallOutcome::failure(L"Format " + std::to_wstring(format) + L" is not supported.");
  }
  const std::filesystem::path textPath(name);
  if (!writeFileBytes(textPath, renderPlainText(document_->content.text)))
    return cannotWrite(textPath);
  return CallOutcome::success();
}

CallOutcome WordSession::fileClose() {
  document_.reset();
  return CallOutcome::success();
}

CallOutcome WordSession::appClose() {
  document_.reset();
  appClosed_ = true;
  return CallOutcome::success();
}

}  // namespace word_standin
