#include "Sandbox.h"

#include <windows.h>

#include <stdexcept>

namespace support {
namespace {

void CopyOrThrow(const std::string& from, const std::string& to) {
  if (!::CopyFileA(from.c_str(), to.c_str(), FALSE))
    throw std::runtime_error("cannot copy " + from);
}

}  // namespace

Sandbox::Sandbox(const std::string& programDir) {
  const std::string from = programDir.empty() ? ProductDir() : programDir;
  for (const std::string& dir : {AppDir(), TempDir(), DocsDir()})
    ::CreateDirectoryA(dir.c_str(), nullptr);
  CopyOrThrow(from + "\\Morvane.exe", ExePath());
  CopyOrThrow(from + "\\template.ixl", AppDir() + "\\template.ixl");
}

void Sandbox::WriteIni(const std::string& text) const { WriteWholeFile(IniPath(), text); }

std::string Sandbox::WriteDoc(const std::string& name, const std::string& content) const {
  const std::string path = DocsDir() + "\\" + name;
  WriteWholeFile(path, content);
  return path;
}

Desktop LayOutDesktop(const Sandbox& box, const std::string& userName, const DesktopParts& parts) {
  Desktop desktop{box.Root() + "\\palm", {}};
  if (!::LayOutDesktop(desktop.palmPath, userName, BuildDir() + "\\instapp.exe", parts))
    throw std::runtime_error("cannot lay out the handheld desktop");
  desktop.installDir = InstallFolder(desktop.palmPath, userName).path;
  desktop.installDir.pop_back();  // the trailing backslash
  return desktop;
}

}  // namespace support
