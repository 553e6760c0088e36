#include "install/HotSyncInstall.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "install/DesktopKeys.h"
#include "install/Failure.h"
#include "install/UsersDat.h"
#include "os/Files.h"
#include "os/Registry.h"
#include "os/System.h"
#include "paths/Paths.h"

namespace {

// HotSync looks into a user's install folder only while that user's flag is
// set (DesktopKeys.h).
constexpr std::uint32_t kRamInstall = 1;
constexpr std::uint32_t kLastProfileId = 255;  // ids 1-255 are profiles, 0 is none
constexpr std::size_t kMaxUsersDatBytes = std::size_t{1024} * 1024;

struct InstallTarget {
  std::string userDir;     // ends in a backslash
  std::string installDir;  // ends in a backslash
  std::optional<std::uint32_t> userId;
};

// A directory name from users.dat is used only if it names one folder
// directly below the desktop's folder.
bool IsPlainFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/:") == std::string::npos;
}

const HotSyncUser* FindUser(const std::vector<HotSyncUser>& users, const std::string& name) {
  for (const HotSyncUser& user : users) {
    if (user.name == name) return &user;
  }
  const std::string upper = os::UpperCase(name);
  for (const HotSyncUser& user : users) {
    if (os::UpperCase(user.name) == upper) return &user;
  }
  return nullptr;
}

InstallTarget TargetFor(const std::string& palmPath, const std::string& userName) {
  std::string bytes;
  if (os::ReadSmallFile(palmPath + "\\users.dat", kMaxUsersDatBytes, bytes)) {
    const std::vector<HotSyncUser> users = ReadUsersDat(bytes);
    const HotSyncUser* user = FindUser(users, userName);
    if (user != nullptr && IsPlainFolderName(user->directory)) {
      const std::string userDir = palmPath + "\\" + user->directory + "\\";
      return {userDir, userDir + "Install\\", user->id};
    }
  }
  const std::string userDir = palmPath + "\\" + userName + "\\";
  return {userDir, userDir + "install\\", std::nullopt};
}

// The user's folder must exist; its install folder is made if missing.
bool EnsureInstallFolder(const InstallTarget& target) {
  if (os::DirExists(target.installDir)) return true;
  return os::DirExists(target.userDir) &&
         os::CreateDir(WithoutTrailingBackslash(target.installDir));
}

// Adds the RAM bit to whatever the flag holds (5, say, for a card install).
bool SetPendingInstallFlag(std::uint32_t userId) {
  if (userId <= kLastProfileId) return true;
  const std::string name = "Install" + std::to_string(static_cast<std::int32_t>(userId));
  std::uint32_t flags = 0;
  const std::string key = DesktopKey("HotSync Manager");
  os::ReadRegDword(os::RegRoot::CurrentUser, key, name, flags);
  return os::WriteRegDword(os::RegRoot::CurrentUser, key, name, flags | kRamInstall);
}

}  // namespace

void CopyForHotSync(const std::string& palmPath, const std::string& userName,
                    const std::string& pdbPath) {
  const InstallTarget target = TargetFor(palmPath, userName);
  if (!EnsureInstallFolder(target) ||
      !os::CopyFileTo(pdbPath, target.installDir + NamePart(pdbPath), false)) {
    ShowFailure("Unable to copy the document to \"" + target.installDir + "\".");
    return;
  }
  if (target.userId && !SetPendingInstallFlag(*target.userId)) {
    ShowFailure("Unable to mark the document for the next HotSync of \"" + userName + "\".");
  }
}
