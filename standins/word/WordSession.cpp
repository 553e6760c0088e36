/*
 * Carries out the automation methods on one optional open document: FileOpen reads a file and
 * parses it by content, the two save methods render the held content to HTML or plain text, and
 * FileClose or AppClose drop it. Saves need an open document and report NoDocument otherwise.
 * AppClose also sets the flag that WordBasic checks before every call.
 */
#include "WordSession.h"

#include "ExportWindow.h"
#include "HtmlExport.h"
#include "Win32Text.h"

#include <fstream>
#include <sstream>

namespace word_standin {
namespace {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  // Only a hard read error counts; an empty file yields empty content.
  if (file.bad()) return std::nullopt;
  return bytes.str();
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes, so a failed final write shows up in fail(); a file that could not be opened
  // fails here too.
  file.close();
  return !file.fail();
}

CallOutcome CannotWrite(const std::filesystem::path& path) {
  return CallOutcome::Failure(L"Cannot write " + path.wstring() + L".");
}

CallOutcome NoDocument() { return CallOutcome::Failure(L"No document is open."); }

}  // namespace

CallOutcome WordSession::FileOpen(const std::wstring& path) {
  const std::filesystem::path documentPath(path);
  const std::optional<std::string> bytes = ReadFileBytes(documentPath);
  if (!bytes) return CallOutcome::Failure(L"Cannot open " + path + L".");
  // A failed read leaves any earlier document open.
  document_ = OpenDocument{ReadDocument(*bytes), documentPath};
  return CallOutcome::Success();
}

std::string WordSession::HtmlTitle() const {
  const std::string& title = document_->content.title;
  // Example: a document with no title opened from C:\docs\report.rtf gets the title report.
  return title.empty() ? ToAnsi(document_->path.stem().wstring()) : title;
}

CallOutcome WordSession::FileSaveHtml(const std::wstring& name, const TestControl& control) const {
  if (!document_) return NoDocument();
  if (control.ExportWindow()) {
    // The window runs before any file is written; nullopt means it could not be shown.
    const std::optional<int> enters = RunExportWindow(control.ExportWindowTimeoutMs());
    if (!enters) return CallOutcome::Failure(L"Cannot show the export window.");
    control.Log("ExportWindow enters=" + std::to_string(*enters));
  }
  const std::filesystem::path htmlPath(name);
  HtmlPage page{HtmlTitle(), document_->content.text, {}};
  if (document_->content.hasPicture) {
    const std::wstring picture = PictureFileName(htmlPath.stem().wstring());
    const std::filesystem::path picturePath = htmlPath.parent_path() / picture;
    // The picture goes next to the HTML file and is written first; if that write fails, no HTML is
    // written.
    if (!WriteFileBytes(picturePath, TinyGif())) return CannotWrite(picturePath);
    page.pictureFile = ToAnsi(picture);
  }
  if (!WriteFileBytes(htmlPath, RenderHtml(page))) return CannotWrite(htmlPath);
  return CallOutcome::Success();
}

CallOutcome WordSession::FileSaveAs(const std::wstring& name, long format) const {
  if (!document_) return NoDocument();
  if (format != kTextOnlyFormat) {
    return CallOutcome::Failure(L"Format " + std::to_wstring(format) + L" is not supported.");
  }
  const std::filesystem::path textPath(name);
  if (!WriteFileBytes(textPath, RenderPlainText(document_->content.text)))
    return CannotWrite(textPath);
  return CallOutcome::Success();
}

CallOutcome WordSession::FileClose() {
  // Succeeds with no document as well, and unlike AppClose it leaves the session usable.
  document_.reset();
  return CallOutcome::Success();
}

CallOutcome WordSession::AppClose() {
  document_.reset();
  appClosed_ = true;
  return CallOutcome::Success();
}

}  // namespace word_standin
