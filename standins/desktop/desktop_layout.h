#pragma once
// Lays out (and reads back) what the handheld's desktop software leaves on a
// machine: two values under HKEY_CURRENT_USER, the program folder holding
// instapp.exe, and the user's install folder where queued databases go.
//
//   HKCU\Software\U.S. Robotics\Pilot Desktop\Core          Path         = palmPath
//   HKCU\Software\U.S. Robotics\Pilot Desktop\Preferences   LastUserName = userName
//   palmPath\instapp.exe
//   palmPath\userName\install      (folder)

#include <optional>
#include <string>

inline constexpr char kDesktopRootKey[] = "Software\\U.S. Robotics";
inline constexpr char kDesktopCoreKey[] = "Software\\U.S. Robotics\\Pilot Desktop\\Core";
inline constexpr char kDesktopPathValue[] = "Path";
inline constexpr char kDesktopPreferencesKey[] =
    "Software\\U.S. Robotics\\Pilot Desktop\\Preferences";
inline constexpr char kDesktopUserValue[] = "LastUserName";
inline constexpr char kInstallToolFileName[] = "instapp.exe";

// Which parts of the desktop to lay out; leaving one out gives the broken
// installations Morvane has to report.
struct DesktopParts {
  bool pathValue = true;      // Core\Path
  bool user = true;           // Preferences\LastUserName and palmPath\userName
  bool installFolder = true;  // palmPath\userName\install (needs user)
};

// Replaces any earlier layout: values and an empty install folder left out by
// `parts` are removed. Copies `instappExe` to palmPath\instapp.exe unless it is
// empty. Returns false if any step failed.
bool LayOutDesktop(const std::string& palmPath, const std::string& userName,
                   const std::string& instappExe, const DesktopParts& parts = {});

// Deletes both values, then the keys above them that are left empty.
void RemoveDesktop();

struct DesktopValues {
  std::optional<std::string> palmPath;
  std::optional<std::string> userName;
};
DesktopValues ReadDesktop();

// palmPath\userName\install\ (with the trailing backslash).
std::string InstallFolder(const std::string& palmPath, const std::string& userName);

bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);
