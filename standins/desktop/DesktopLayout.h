#pragma once
// Lays out (and reads back) what the handheld's desktop software leaves on a
// machine: values under HKEY_CURRENT_USER, the program folder holding
// instapp.exe and the users' list, and the user's install folder where queued
// databases wait for HotSync.
//
//   HKCU\Software\U.S. Robotics\Pilot Desktop\Core            Path         = palmPath
//   HKCU\Software\U.S. Robotics\Pilot Desktop\Preferences     LastUserName = userName
//   HKCU\Software\U.S. Robotics\Pilot Desktop\HotSync Manager Install<id>  = DWORD flags
//   palmPath\instapp.exe
//   palmPath\users.dat              (when users are listed)
//   palmPath\<directory>\Install    (folder of a listed user)
//   palmPath\userName\install       (folder of a user not listed)

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "UsersDatFile.h"

inline constexpr char kDesktopRootKey[] = "Software\\U.S. Robotics";
inline constexpr char kDesktopCoreKey[] = "Software\\U.S. Robotics\\Pilot Desktop\\Core";
inline constexpr char kDesktopPathValue[] = "Path";
inline constexpr char kDesktopPreferencesKey[] =
    "Software\\U.S. Robotics\\Pilot Desktop\\Preferences";
inline constexpr char kDesktopUserValue[] = "LastUserName";
inline constexpr char kDesktopHotSyncKey[] =
    "Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager";
inline constexpr char kInstallToolFileName[] = "instapp.exe";

// Which parts of the desktop to lay out; leaving one out gives the broken
// installations Morvane has to report.
struct DesktopParts {
  bool pathValue = true;                   // Core\Path
  bool user = true;                        // Preferences\LastUserName and palmPath\userName
  bool installFolder = true;               // the user's install folder (needs user)
  std::vector<users_dat::Entry> usersDat;  // written to palmPath\users.dat when not empty
  bool damagedUsersDat = false;            // users.dat cut short inside its first user
};

// Replaces any earlier layout: values and an empty install folder left out by
// `parts` are removed. Copies `instappExe` to palmPath\instapp.exe unless it is
// empty. Returns false if any step failed.
bool LayOutDesktop(const std::string& palmPath, const std::string& userName,
                   const std::string& instappExe, const DesktopParts& parts = {});

// Deletes the values and HotSync flags, then the keys above them that are
// left empty.
void RemoveDesktop();

struct DesktopValues {
  std::optional<std::string> palmPath;
  std::optional<std::string> userName;
};
DesktopValues ReadDesktop();

// Where the desktop queues files for a user: the folder users.dat names for
// them, else palmPath\userName\install\ (with the trailing backslash).
struct QueueFolder {
  std::string path;
  std::optional<std::uint32_t> userId;  // when users.dat lists the user
};
QueueFolder InstallFolder(const std::string& palmPath, const std::string& userName);

// Adds `bits` to the user's pending-install flag, as the desktop's tools do.
bool SetInstallFlag(std::uint32_t userId, std::uint32_t bits);
// The flags as "Install<id>=<value>", in the registry's order.
std::vector<std::string> InstallFlags();

bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);
