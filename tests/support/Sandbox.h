#pragma once
// A folder tree of its own for each run of Morvane.exe, and the stand-in
// handheld desktop laid out in it.
#include <string>

#include "DesktopLayout.h"
#include "TestFiles.h"

namespace support {

// A fresh folder tree, removed with everything in it at the end:
//   <root>\app\   Morvane.exe and template.ixl (and Morvane.ini if written)
//   <root>\temp\  TEMP and TMP of the program
//   <root>\docs\  documents to send
class Sandbox {
 public:
  // The programs are copied from `programDir` (empty: ProductDir()).
  explicit Sandbox(const std::string& programDir = {});

  const std::string& Root() const { return root_.Path(); }
  std::string AppDir() const { return Root() + "\\app"; }
  std::string TempDir() const { return Root() + "\\temp"; }
  std::string DocsDir() const { return Root() + "\\docs"; }
  std::string ExePath() const { return AppDir() + "\\Morvane.exe"; }
  std::string IniPath() const { return AppDir() + "\\Morvane.ini"; }

  void WriteIni(const std::string& text) const;
  // Writes a document into docs\ and returns its full path.
  std::string WriteDoc(const std::string& name, const std::string& content) const;

 private:
  ScratchFolder root_{"morvane-e2e"};
};

// The handheld desktop's registry values and folders (see the stand-in),
// laid out under <root>\palm for the user, with instapp.exe.
struct Desktop {
  std::string palmPath;
  std::string installDir;  // palmPath\Tester\install, or the folder users.dat names
};
Desktop LayOutDesktop(const Sandbox& box, const std::string& userName = "Tester",
                      const DesktopParts& parts = {});

}  // namespace support
