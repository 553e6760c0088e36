#include "setup/ShellVerbs.h"

#include "os/MessageBox.h"
#include "os/Registry.h"
#include "paths/Paths.h"

namespace {

// Under HKEY_CLASSES_ROOT, for each extension:
//   .htm                      (default) = <class>, read only
//   <class>\shell\Morvane     the verb; its name is the menu text
//     command                 (default) = "<program folder>\Morvane.exe" "%1"
// and for EPUB books and Word XML documents, whichever program owns them, if any:
//   SystemFileAssociations\.epub\shell\Morvane
//     command                 (default) = the same command
//   SystemFileAssociations\.docx\shell\Morvane, the same
constexpr const char* kExtensions[] = {".htm", ".html", ".txt", ".doc", ".rtf"};
constexpr const char* kFileVerbKeys[] = {"\\SystemFileAssociations\\.epub\\shell\\Morvane",
                                         "\\SystemFileAssociations\\.docx\\shell\\Morvane"};

bool ReadClassOf(const char* extension, std::string& fileClass) {
  return os::ReadRegString(os::RegRoot::ClassesRoot, std::string("\\") + extension, "",
                           fileClass) &&
         !fileClass.empty();
}

std::string VerbKey(const std::string& fileClass) { return "\\" + fileClass + "\\shell\\Morvane"; }

bool WriteCommand(const std::string& verbKey, const std::string& command) {
  const std::string key = verbKey + "\\command";
  std::string current;
  if (os::ReadRegString(os::RegRoot::ClassesRoot, key, "", current) && current == command)
    return true;
  return os::WriteRegString(os::RegRoot::ClassesRoot, key, "", command);
}

void ReportRegisterFailure() {
  os::ShowMessage("Unable to register Explorer right-click menu item.", "Error", os::kMbIconError);
}

}  // namespace

std::string ShellVerbCommand() { return QuoteProgram(ProgramExePath()) + " \"%1\""; }

void RegisterShellVerbs() {
  const std::string command = ShellVerbCommand();
  bool written = true;
  for (const char* extension : kExtensions) {
    std::string fileClass;
    if (!ReadClassOf(extension, fileClass) || !WriteCommand(VerbKey(fileClass), command)) {
      written = false;
      break;
    }
  }
  // These entries need no class, so a type without one does not stop them.
  for (const char* verbKey : kFileVerbKeys)
    if (!WriteCommand(verbKey, command)) written = false;
  if (!written) ReportRegisterFailure();
}

void UnregisterShellVerbs() {
  for (const char* extension : kExtensions) {
    std::string fileClass;
    if (ReadClassOf(extension, fileClass)) {
      os::DeleteRegTree(os::RegRoot::ClassesRoot, VerbKey(fileClass));
    }
  }
  for (const char* verbKey : kFileVerbKeys) os::DeleteRegTree(os::RegRoot::ClassesRoot, verbKey);
}
