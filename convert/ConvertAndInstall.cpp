#include "convert/ConvertAndInstall.h"

#include "convert/CommandLines.h"
#include "convert/Naming.h"
#include "convert/Template.h"
#include "install/Failure.h"
#include "install/HandheldInstall.h"
#include "os/Files.h"
#include "os/MessageBox.h"
#include "os/Process.h"
#include "os/System.h"
#include "paths/Paths.h"
#include "settings/Options.h"

namespace {

constexpr unsigned kPollMs = 10;

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A template lookup's miss, shown as soon as it is known.
void ShowMiss(const std::string& miss) {
  if (!miss.empty()) os::ShowMessage(miss, "Error", os::kMbOk);
}

// Fills the control file's destination, source and title; false when the
// template lacks one of them (already reported).
bool FillTemplate(TemplateLines& lines, const std::string& source, const std::string& pdbPath,
                  const std::string& title) {
  int cursor = 0;
  ShowMiss(FindBranch(lines, cursor, "Destination"));
  ShowMiss(FindBranch(lines, cursor, "Files"));
  ShowMiss(ReplaceBranch(lines, cursor, "Path", pdbPath));
  if (cursor == kBranchNotFound) return false;

  cursor = 0;
  ShowMiss(FindBranch(lines, cursor, "Source"));
  ShowMiss(FindBranch(lines, cursor, "Sources"));
  ShowMiss(ReplaceBranch(lines, cursor, "Path", source));
  if (cursor == kBranchNotFound) return false;

  cursor = 0;
  ShowMiss(FindBranch(lines, cursor, "Destination"));
  ShowMiss(ReplaceBranch(lines, cursor, "Title", title));
  return cursor != kBranchNotFound;
}

void WaitUntilEnded(os::Process& process) {
  while (!process.WaitForExit(kPollMs)) {
  }
}

// Deletes the converter's input and output when the conversion is over.
class TemporaryFiles {
 public:
  TemporaryFiles(std::string pdbPath, std::string ixlPath)
      : pdbPath_(std::move(pdbPath)), ixlPath_(std::move(ixlPath)) {}
  ~TemporaryFiles() {
    os::RemoveFile(pdbPath_);
    os::RemoveFile(ixlPath_);
  }
  TemporaryFiles(const TemporaryFiles&) = delete;
  TemporaryFiles& operator=(const TemporaryFiles&) = delete;

 private:
  std::string pdbPath_;
  std::string ixlPath_;
};

}  // namespace

// An EPUB book always goes to MorvaneDoc.exe beside the program, as the
// third-party converter reads no EPUB.
void ConvertAndInstall(const std::string& source) {
  const bool book = EndsWith(os::UpperCase(source), ".EPUB");
  const std::string converterPath = book ? OwnConverterPath() : Options.ISiloPath;
  if (book && !os::FileExists(converterPath)) {
    ShowFailure("Unable to convert EPUB books without \"" + converterPath + "\".");
    return;
  }
  ConvertAndInstall(source, converterPath);
}

namespace {

// `source` converted by `converterPath`, its names made for `document`.
void Convert(const std::string& source, const std::string& converterPath,
             const std::string& document) {
  const std::string upper = os::UpperCase(source);
  // Books and Word documents (which reach here only for MorvaneDoc.exe) carry
  // their own title, which the converter reads.
  const bool ownTitle = EndsWith(upper, ".EPUB") || EndsWith(upper, ".DOCX");
  if (!ownTitle && upper.find(".HTM") == std::string::npos) Options.UseFileName = true;

  TemplateLines lines;
  if (!LoadTemplate(lines)) {
    os::ShowMessage("Unable to load template file \"template.ixl\"", "Error", os::kMbOk);
    return;
  }
  const std::string pdbPath = MakeOutputPath(source, document);
  const std::string ixlPath = TempDir() + "isiloconvert324.ixl";
  const std::string title = ownTitle ? MakeBookTitle(source) : MakeTitle(source, document);
  if (!FillTemplate(lines, source, pdbPath, title)) return;
  if (!SaveControlFile(ixlPath, lines)) {
    os::ShowMessage("Unable to save template file \"" + ixlPath + "\"", "Error", os::kMbOk);
    return;
  }

  auto converter =
      os::StartProcess(ConverterCommandLine(converterPath, ixlPath), os::Console::Inherit);
  if (!converter) {
    ShowFailure("Unable to execute \"" + converterPath + "\"");
    return;
  }
  WaitUntilEnded(*converter);

  const TemporaryFiles cleanup(pdbPath, ixlPath);
  if (!os::FileExists(pdbPath)) {
    ShowFailure("Unable to convert document with ISiloX.");
    return;
  }
  InstallOnHandheld(pdbPath);
}

}  // namespace

void ConvertAndInstall(const std::string& source, const std::string& converterPath) {
  Convert(source, converterPath, source);
}

void ConvertExport(const std::string& source, const std::string& document) {
  Convert(source, Options.ISiloPath, document);
}
