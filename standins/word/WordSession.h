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

  static CallOutcome success() { return {}; }
  static CallOutcome failure(std::wstring message) { return {false, std::move(message)}; }
};

// Word's "Text Only" format number for FileSaveAs.
inline constexpr long kTextOnlyFormat = 4;

class WordSession {
 public:
  CallOutcome fileOpen(const std::wstring& path);
  CallOutcome fileSaveHtml(const std::wstring& name, const TestControl& control) const;
  CallOutcome fileSaveAs(const std::wstring& name, long format) const;
  CallOutcome fileClose();
  CallOutcome appClose();

  bool appClosed() const { return appClosed_; }

 private:
  struct OpenDocument {
    DocumentContent content;
    std::filesystem::path path;
  };

  std::string htmlTitle() const;

  std::optional<OpenDocument> document_;
  bool appClosed_ = false;
};

}  // namespace word_standin
