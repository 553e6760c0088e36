#pragma once
// What the automation methods do, apart from argument handling: the open
// document and the files exported from it.

#include "RtfReader.h"
#include "TestControl.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace word_standin {

struct CallOutcome {
  bool ok = true;
  std::wstring error;  // for the caller's EXCEPINFO when !ok

  static CallOutcome Success() { return {}; }
  static CallOutcome Failure(std::wstring message) { return {false, std::move(message)}; }
};

// Word's "Text Only" format number for FileSaveAs.
inline constexpr long kTextOnlyFormat = 4;

class WordSession {
 public:
  CallOutcome FileOpen(const std::wstring& path);
  CallOutcome FileSaveHtml(const std::wstring& name, const TestControl& control) const;
  CallOutcome FileSaveAs(const std::wstring& name, long format) const;
  CallOutcome FileClose();
  CallOutcome AppClose();

  bool AppClosed() const { return appClosed_; }

 private:
  struct OpenDocument {
    DocumentContent content;
    std::filesystem::path path;
  };

  std::string HtmlTitle() const;

  std::optional<OpenDocument> document_;
  bool appClosed_ = false;
};

}  // namespace word_standin
