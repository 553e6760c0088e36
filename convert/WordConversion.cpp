#include "convert/WordConversion.h"

#include <optional>

#include "autoconfirm/MyThread.h"
#include "convert/ConvertAndInstall.h"
#include "convert/DeleteFiles.h"
#include "os/Automation.h"
#include "os/Files.h"
#include "os/MessageBox.h"
#include "os/System.h"
#include "paths/Paths.h"
#include "settings/Options.h"

namespace {

constexpr const char* kScratchFolderName = "MORVANEHTMLTEMP";
constexpr int kTextFormat = 4;

const char* const kCannotStartWord = "Unable to start Microsoft Word. Conversion impossible.";
const char* const kCannotMakeTempDir = "Unable to create temporary directory.";
const char* const kWordFailed = "Unable to convert document with Microsoft Word.";

std::string RetryQuestion(const std::string& failure) {
  return failure +
         "\rCurrent selected option is to use \"HTML\" as temporary format."
         "\rConverting document using \"TXT\" temporary format can be successive."
         "\rWould you like to try to convert document using \"TXT\" as temporary format ?";
}

struct WordRun {
  std::string tmp;   // the temporary folder, ending in '\'
  std::string path;  // the document
  std::string out;   // the intermediate file of the current attempt
  bool htmlTried = false;

  std::string ScratchFolder() const { return tmp + kScratchFolderName; }
};

// Makes the scratch folder the working folder, where the export and its
// pictures land; false when it cannot be used.
bool EnterScratchFolder(const WordRun& run) {
  if (!os::SetCurrentDir(WithoutTrailingBackslash(run.tmp))) return false;
  os::CreateDir(run.ScratchFolder());  // it may exist already
  return os::SetCurrentDir(run.ScratchFolder());
}

// The word processor's calls for one export; false at the first that fails.
bool Export(os::AutomationObject& word, WordRun& run) {
  if (!word.Call("FileOpen", {run.path}, {})) return false;
  bool ok = false;
  {
    std::optional<TMyThread> watcher;
    if (Options.UseHtml) {
      run.htmlTried = true;
      watcher.emplace();
      ok = word.Call("FileSaveHtml", {}, {{"Name", run.out}});
    } else {
      ok = word.Call("FileSaveAs", {}, {{"Name", run.out}, {"Format", kTextFormat}});
    }
    ok = ok && word.Call("FileClose", {}, {}) && word.Call("AppClose", {}, {});
  }  // the watcher is stopped and joined here
  return ok;
}

// One attempt in the format the settings choose. Returns the failure text,
// empty when the document was exported and handed on. Sets `wordMissing`
// when the word processor could not be started at all.
std::string Attempt(WordRun& run, bool& wordMissing) {
  run.out.clear();
  auto word = os::CreateAutomationObject("Word.Basic");
  if (!word) {
    wordMissing = true;
    return kCannotStartWord;
  }
  if (Options.UseHtml) {
    if (!EnterScratchFolder(run)) return kCannotMakeTempDir;
    run.out = run.tmp + kScratchFolderName + "\\" + StripExtension(NamePart(run.path)) + ".html";
  } else {
    run.out = run.tmp + NamePart(StripExtension(run.path)) + ".txt";
  }
  if (!Export(*word, run)) return kWordFailed;
  word.reset();
  if (!os::FileExists(run.out)) return kWordFailed;
  ConvertExport(run.out, run.path);
  return {};
}

// MorvaneDoc.exe reads these documents itself; binary Word documents need
// the word processor.
bool ReadableWithoutWord(const std::string& path) {
  const std::string name = os::UpperCase(NamePart(path));
  const auto endsWith = [&](const std::string& extension) {
    return name.size() > extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
  };
  return endsWith(".RTF") || endsWith(".DOCX");
}

// Converts the document with MorvaneDoc.exe, whatever converter is
// configured; false when that cannot be done.
bool ConvertWithoutWord(const std::string& path) {
  const std::string ownConverter = OwnConverterPath();
  if (!ReadableWithoutWord(path) || !os::FileExists(ownConverter)) return false;
  ConvertAndInstall(path, ownConverter);
  return true;
}

void RemoveScratchFolder(const WordRun& run) {
  for (const char* mask : {"\\*.gif", "\\*.jpg", "\\*.jpeg", "\\*.html"}) {
    DeleteFilesByMask(run.ScratchFolder() + mask);
  }
  // The scratch folder is the working folder and could not be removed.
  if (!os::SetCurrentDir(WithoutTrailingBackslash(run.tmp))) return;
  os::RemoveDir(run.ScratchFolder());
}

// Removes what the attempts left in the temporary folder, whatever their end.
void CleanUp(const WordRun& run) {
  if (!Options.UseHtml && !run.out.empty()) os::RemoveFile(run.out);
  if (run.htmlTried) RemoveScratchFolder(run);
}

}  // namespace

void ConvertWithWord(const std::string& path) {
  WordRun run{TempDir(), path, {}, false};
  for (;;) {
    bool wordMissing = false;
    const std::string failure = Attempt(run, wordMissing);
    if (failure.empty() || (wordMissing && ConvertWithoutWord(path))) break;
    if (wordMissing || !Options.UseHtml) {
      os::ShowMessage(failure, "Morvane", os::kMbIconError);
      break;
    }
    const int answer =
        os::ShowMessage(RetryQuestion(failure), "Error", os::kMbIconError | os::kMbYesNo);
    if (answer != os::kIdYes) break;
    Options.UseHtml = false;  // for this run only; the settings file keeps HTML
  }
  CleanUp(run);
}
