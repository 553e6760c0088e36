#pragma once
// A scripted, in-memory stand-in for os/: a small Windows world (files,
// environment, INI files, registry, windows, processes, an automation
// object) that the logic runs against, and a record of what it did.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "os/Automation.h"
#include "os/Files.h"
#include "os/TopWindows.h"

namespace fake {

struct ShownMessage {
  std::string text;
  std::string caption;
  unsigned flags;
};

// What a started program does: how many polls it keeps running, and what
// it does to the world when it starts and when it ends.
struct ProgramScript {
  bool starts = true;
  int pollsUntilExit = 1;
  std::function<void()> onStart;
  std::function<void()> onPoll;  // on every poll while it runs
  std::function<void()> onExit;
};

struct AutomationCall {
  std::string method;
  std::vector<os::AutomationValue> positional;
  std::vector<os::NamedArg> named;
};

struct FakeWindow {
  os::WindowId id;
  std::string title;
};

struct World {
  // Environment and process.
  std::map<std::string, std::string> env;  // names compared as given
  std::string cwd = "C:\\";
  std::string modulePath = "C:\\Apps\\Morvane.exe";
  std::set<std::string> unusableDirs;  // SetCurrentDir fails there

  // File system: paths compared case-insensitively, relative to `cwd`.
  std::map<std::string, std::string> files;        // upper-cased full path -> content
  std::map<std::string, std::string> names;        // upper-cased full path -> path as created
  std::set<std::string> dirs;                      // upper-cased full paths
  std::set<std::string> hidden, system, readOnly;  // upper-cased full paths
  std::map<std::string, std::string> shortNames;   // upper-cased short path -> long path
  // Upper-cased full path -> its file name as the user knows it, where the
  // code page cannot spell it.
  std::map<std::string, std::vector<os::NameCharacter>> knownNames;
  std::set<std::string> unwritable;  // upper-cased paths that cannot be written
  std::set<std::string> undeletable;

  // Registry: "HKCR\key" or "HKCU\key", upper-cased -> value name -> data.
  std::map<std::string, std::map<std::string, std::string>> registry;
  std::map<std::string, std::map<std::string, std::uint32_t>>
      dwords;                          // REG_DWORD values, keyed as above
  std::set<std::string> readOnlyKeys;  // upper-cased; writing fails

  // Message boxes: answers given in order; IDOK (or IDNO for Yes/No) after.
  std::vector<ShownMessage> messages;
  std::vector<int> answers;

  // Random numbers: scripted values first, then a seeded generator.
  std::vector<int> randomValues;
  std::vector<int> randomBounds;  // every bound asked for, in order
  std::mt19937 generator{12345};

  // Processes: the script for a command line; null means "cannot start".
  std::function<std::optional<ProgramScript>(const std::string& commandLine)> programs;
  std::vector<std::string> commandLines;

  // Top-level windows.
  std::vector<FakeWindow> windows;
  os::WindowId foreground = 0;
  std::vector<os::WindowId> enterKeys;  // windows an Enter was posted to
  unsigned sleptMs = 0;

  // Automation: the object made for a programmatic identifier.
  std::map<std::string, std::function<bool(const AutomationCall&)>>
      automation;  // progId -> handler
  std::vector<AutomationCall> automationCalls;
  int automationObjectsCreated = 0;
  int automationObjectsAlive = 0;

  // Everything in order: "lock", "unlock", "msg <caption>", "start <cmd>",
  // "call <method>", "cd <dir>", "delete <path>", "rmdir <path>", ...
  std::vector<std::string> log;

  // Helpers for building and inspecting the world.
  void AddFile(const std::string& path, const std::string& content = {});
  void AddDir(const std::string& path);
  bool HasFile(const std::string& path) const;
  bool HasDir(const std::string& path) const;
  std::string FileContent(const std::string& path) const;
  std::vector<std::string> FilesIn(const std::string& dir) const;  // names as created
  std::string Normalize(const std::string& path) const;            // full, case kept
  std::string Resolve(const std::string& path) const;              // full, upper-cased
  void SetReg(const std::string& key, const std::string& value, const std::string& data);
  std::optional<std::string> Reg(const std::string& key, const std::string& value) const;
  void SetDword(const std::string& key, const std::string& value, std::uint32_t data);
  std::optional<std::uint32_t> Dword(const std::string& key, const std::string& value) const;
  bool HasKey(const std::string& key) const;
};

// The world the os/ functions act on; reset for every test.
World& Current();
void Reset();

}  // namespace fake
