// Sets up, shows or removes a stand-in handheld desktop installation.
//
//   handheld_desktop lay <palmPath> <userName> [--no-install-folder] [--no-user]
//                        [--no-path] [--instapp <exe> | --no-instapp]
//                        [--listed <name> <id> <directory>]... [--damaged-users-dat]
//   handheld_desktop remove
//   handheld_desktop show
//
// "lay" copies instapp.exe from this program's folder unless told otherwise.
// Each --listed adds a user to palmPath\users.dat (ids are decimal, up to
// 4294967295); the user named <userName> then gets its <directory>.
// "show" prints the values and the users' pending-install flags.
// Exit codes: 0 done, 1 failed, 2 bad command line.

#include <windows.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "DesktopLayout.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct LayRequest {
  std::string palmPath;
  std::string userName;
  std::string instappExe;
  DesktopParts parts;
};

int Usage() {
  std::fputs(
      "usage: handheld_desktop lay <palmPath> <userName> [--no-install-folder] [--no-user]\n"
      "                            [--no-path] [--instapp <exe> | --no-instapp]\n"
      "                            [--listed <name> <id> <directory>]... [--damaged-users-dat]\n"
      "       handheld_desktop remove\n"
      "       handheld_desktop show\n",
      stderr);
  return kUsage;
}

std::string SiblingInstallTool() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string self(path, length);
  const auto cut = self.find_last_of("\\/");
  return (cut == std::string::npos ? std::string() : self.substr(0, cut + 1)) +
         kInstallToolFileName;
}

bool ParseId(const std::string& text, std::uint32_t& id) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  return error == std::errc{} && end == text.data() + text.size();
}

// Fills `request` from the words after "lay"; false on anything unknown.
bool ParseLay(const std::vector<std::string>& words, LayRequest& request) {
  if (words.size() < 2) return false;
  request.palmPath = words[0];
  request.userName = words[1];
  request.instappExe = SiblingInstallTool();
  for (size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--no-install-folder") {
      request.parts.installFolder = false;
    } else if (word == "--no-user") {
      request.parts.user = false;
    } else if (word == "--no-path") {
      request.parts.pathValue = false;
    } else if (word == "--no-instapp") {
      request.instappExe.clear();
    } else if (word == "--instapp" && i + 1 < words.size()) {
      request.instappExe = words[++i];
    } else if (word == "--listed" && i + 3 < words.size()) {
      users_dat::Entry entry{0, words[i + 1], words[i + 3]};
      if (!ParseId(words[i + 2], entry.id)) return false;
      request.parts.usersDat.push_back(entry);
      i += 3;
    } else if (word == "--damaged-users-dat") {
      request.parts.damagedUsersDat = true;
    } else {
      return false;
    }
  }
  return true;
}

int Lay(const std::vector<std::string>& words) {
  LayRequest request;
  if (!ParseLay(words, request)) return Usage();
  if (!request.instappExe.empty() && !FileExists(request.instappExe)) {
    std::fprintf(stderr, "handheld_desktop: no install tool at %s\n", request.instappExe.c_str());
    return kFailed;
  }
  if (!LayOutDesktop(request.palmPath, request.userName, request.instappExe, request.parts)) {
    // An install folder still holding databases is never deleted, so leaving
    // it out over an earlier layout fails until it is emptied.
    std::fprintf(stderr,
                 "handheld_desktop: could not lay out %s (folders, the instapp.exe copy,"
                 " or an install folder to leave out that is not empty)\n",
                 request.palmPath.c_str());
    return kFailed;
  }
  return kDone;
}

void PrintValue(const char* name, const std::optional<std::string>& value) {
  if (value) {
    std::printf("%s=%s\n", name, value->c_str());
  } else {
    std::printf("%s is not set\n", name);
  }
}

int Show() {
  const DesktopValues values = ReadDesktop();
  PrintValue(kDesktopPathValue, values.palmPath);
  PrintValue(kDesktopUserValue, values.userName);
  for (const std::string& flag : InstallFlags()) std::printf("%s\n", flag.c_str());
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const std::vector<std::string> words(argv + 2, argv + argc);
  if (command == "lay") return Lay(words);
  if (command == "remove" && words.empty()) {
    RemoveDesktop();
    return kDone;
  }
  if (command == "show" && words.empty()) return Show();
  return Usage();
}
