// The os/ functions, acting on fake::Current() instead of Windows.
#include "tests/unit/fake/FakeOs.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "os/Files.h"
#include "os/MessageBox.h"
#include "os/Process.h"
#include "os/Profile.h"
#include "os/Registry.h"
#include "os/RunLock.h"
#include "os/System.h"
#include "os/TextLines.h"
#include "os/Thread.h"

namespace fake {
namespace {

// Kept on the heap behind a pointer so Reset can swap in a fresh World. A reference from Current()
// taken before a Reset no longer refers to the live world afterwards.
World* world = new World;
// The mutex is recursive because locked code calls other locking code, such as AddFile calling
// AddDir, and the os functions calling World methods that lock.
std::recursive_mutex worldMutex;  // the watcher thread shares the world

using Guard = std::lock_guard<std::recursive_mutex>;

// Upper case as a Windows-1251 locale has it: ASCII and Cyrillic letters.
char UpperChar(char c) {
  // 'a' (0x61) becomes 'A' (0x41) by subtracting 32. Bytes from 0xE0 up also drop by 32, 0xB8
  // becomes 0xA8, and every other byte is unchanged, so the length never changes.
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0xE0) return static_cast<char>(u - 32);
  if (u == 0xB8) return static_cast<char>(0xA8);
  return c;
}

std::string Upper(std::string text) {
  for (char& c : text) c = UpperChar(c);
  return text;
}

// Examples: "C:\A\B" gives "C:\A", and "C:\A" gives "C:\" with the root's backslash kept. A string
// without a backslash gives an empty string.
std::string ParentOf(const std::string& full) {
  const std::size_t cut = full.rfind('\\');
  if (cut == std::string::npos) return {};
  if (cut == 2 && full[1] == ':') return full.substr(0, 3);
  return full.substr(0, cut);
}

// The cut falls at the last backslash or colon: "C:\A\x.txt" gives "x.txt", and "C:x" gives "x".
std::string LastComponent(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A '*' first tries matching nothing and then consumes one character of text and tries again, so
// "*.TXT" matches "A.TXT" after the star takes "A". The comparison is exact, so callers pass
// upper-cased strings.
bool WildcardMatch(const char* pattern, const char* text) {
  if (*pattern == '\0') return *text == '\0';
  if (*pattern == '*')
    return WildcardMatch(pattern + 1, text) || (*text && WildcardMatch(pattern, text + 1));
  if (*text == '\0') return false;
  return (*pattern == '?' || *pattern == *text) && WildcardMatch(pattern + 1, text + 1);
}

// Only spaces and tabs are stripped, and an all-blank string gives an empty one.
std::string Trim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::vector<std::string> SplitLines(const std::string& content) {
  return os::SplitTextLines(content);
}

// The raw value of an INI key, if present.
std::optional<std::string> IniValue(const std::string& file, const std::string& section,
                                    const std::string& key) {
  // A missing file gives nullopt. Lines starting with ';' are skipped, and section and key names
  // are compared ignoring case. The first matching key wins, and a value quoted at both ends loses
  // its quotes: "\"a b\"" gives a b. A header is compared as the whole trimmed line, so "[Main]
  // ;x" does not open section Main.
  if (!world->HasFile(file)) return std::nullopt;
  bool inSection = false;
  for (const std::string& raw : SplitLines(world->FileContent(file))) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      inSection = Upper(line) == "[" + Upper(section) + "]";
      continue;
    }
    const std::size_t eq = line.find('=');
    if (inSection && eq != std::string::npos && Upper(Trim(line.substr(0, eq))) == Upper(key)) {
      std::string value = Trim(line.substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return value;
    }
  }
  return std::nullopt;
}

// One leading backslash is dropped: ClassesRoot with "\Software\X" gives "HKCR\SOFTWARE\X". Every
// other root maps to HKCU.
std::string RegPath(os::RegRoot root, const std::string& key) {
  const std::string relative = !key.empty() && key[0] == '\\' ? key.substr(1) : key;
  return Upper((root == os::RegRoot::ClassesRoot ? "HKCR\\" : "HKCU\\") + relative);
}

// Writing fails in a read-only key and everywhere below it.
bool KeyIsReadOnly(const std::string& path) {
  // Each ancestor is checked in turn: for "HKCU\A\B" the loop tries "HKCU\A\B", then "HKCU\A",
  // then "HKCU". Entries in readOnlyKeys must be upper case to match.
  for (std::string k = path; !k.empty();
       k = k.substr(0, k.rfind('\\') == std::string::npos ? 0 : k.rfind('\\'))) {
    if (world->readOnlyKeys.count(k)) return true;
  }
  return false;
}

class FakeProcess final : public os::Process {
 public:
  explicit FakeProcess(ProgramScript script) : script_(std::move(script)) {}
  // Each poll adds the wait to sleptMs under the lock, but the script's hooks run unlocked. With
  // pollsUntilExit 3 the results are false, false, true, and onExit runs once. After that the call
  // returns true without counting or calling hooks.
  bool WaitForExit(unsigned milliseconds) override {
    if (ended_) return true;
    {
      Guard lock(worldMutex);
      world->sleptMs += milliseconds;
    }
    ++polls_;
    if (script_.onPoll) script_.onPoll();
    if (polls_ < script_.pollsUntilExit) return false;
    ended_ = true;
    if (script_.onExit) script_.onExit();
    return true;
  }

 private:
  ProgramScript script_;
  int polls_ = 0;
  bool ended_ = false;
};

class FakeThread final : public os::Thread {
 public:
  // A real thread starts in the constructor, and the destructor joins it, so the body finishes
  // before the object goes away. Join may be called more than once.
  explicit FakeThread(std::function<void()> body) : thread_(std::move(body)) {}
  ~FakeThread() override { Join(); }
  void Join() override {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

class FakeAutomation final : public os::AutomationObject {
 public:
  explicit FakeAutomation(std::function<bool(const AutomationCall&)> handler)
      : handler_(std::move(handler)) {}
  // Each release lowers automationObjectsAlive, so a test can check it returned to zero.
  ~FakeAutomation() override {
    Guard lock(worldMutex);
    --world->automationObjectsAlive;
    world->log.push_back("release automation");
  }
  bool Call(const std::string& method, const std::vector<os::AutomationValue>& positional,
            const std::vector<os::NamedArg>& named) override {
    // The call is recorded before the handler runs, so it is logged even if the handler throws.
    AutomationCall call{method, positional, named};
    {
      Guard lock(worldMutex);
      world->automationCalls.push_back(call);
      world->log.push_back("call " + method);
    }
    return handler_(call);  // unlocked: it may wait for the watcher thread
  }

 private:
  std::function<bool(const AutomationCall&)> handler_;
};

}  // namespace

// No lock is taken here; callers lock WorldMutex themselves when they need to.
World& Current() { return *world; }

void Reset() {
  Guard lock(worldMutex);
  delete world;
  world = new World;
}

// The full path with backslashes, in the case given.
std::string World::Normalize(const std::string& path) const {
  std::string p = path;
  std::replace(p.begin(), p.end(), '/', '\\');
  const bool absolute = (p.size() >= 2 && p[1] == ':') || p.rfind("\\\\", 0) == 0;
  if (!absolute) p = (cwd.back() == '\\' ? cwd : cwd + "\\") + p;
  if (p.size() > 3 && p.back() == '\\') p.pop_back();
  return p;
}

// Folding case here makes every key in files, dirs and names upper case, so lookups ignore case.
std::string World::Resolve(const std::string& path) const { return Upper(Normalize(path)); }

void World::AddDir(const std::string& path) {
  Guard lock(worldMutex);
  const std::string original = Normalize(path);
  for (std::string full = Upper(original); !full.empty() && !dirs.count(full);
       full = ParentOf(full)) {
    dirs.insert(full);
    names[full] = original.substr(0, full.size());
    if (full.size() <= 3) break;
  }
}

// Missing parent folders are created first. names keeps the path exactly as passed, not
// normalized.
void World::AddFile(const std::string& path, const std::string& content) {
  Guard lock(worldMutex);
  const std::string full = Resolve(path);
  AddDir(ParentOf(Normalize(path)));
  files[full] = content;
  names[full] = path;
}

bool World::HasFile(const std::string& path) const { return files.count(Resolve(path)) > 0; }
bool World::HasDir(const std::string& path) const { return dirs.count(Resolve(path)) > 0; }

// A missing file reads as empty, the same as an empty file, which is why callers check HasFile
// first.
std::string World::FileContent(const std::string& path) const {
  auto it = files.find(Resolve(path));
  return it == files.end() ? std::string() : it->second;
}

// Only files directly inside the folder are listed, under their created names, in resolved-path
// order.
std::vector<std::string> World::FilesIn(const std::string& dir) const {
  const std::string full = Resolve(dir);
  std::vector<std::string> result;
  for (const auto& [path, content] : files) {
    if (ParentOf(path) == full) result.push_back(LastComponent(names.at(path)));
  }
  return result;
}

// Keys are stored upper case with no root translation, so tests must pass the "HKCU\..." or
// "HKCR\..." form that RegPath produces.
void World::SetReg(const std::string& key, const std::string& value, const std::string& data) {
  registry[Upper(key)][Upper(value)] = data;
}

std::optional<std::string> World::Reg(const std::string& key, const std::string& value) const {
  auto k = registry.find(Upper(key));
  if (k == registry.end()) return std::nullopt;
  auto v = k->second.find(Upper(value));
  if (v == k->second.end()) return std::nullopt;
  return v->second;
}

void World::SetDword(const std::string& key, const std::string& value, std::uint32_t data) {
  // Touching registry creates the key there, so HasKey and DeleteRegTree see it even when it holds
  // only dwords.
  registry[Upper(key)];
  dwords[Upper(key)][Upper(value)] = data;
}

std::optional<std::uint32_t> World::Dword(const std::string& key, const std::string& value) const {
  auto k = dwords.find(Upper(key));
  if (k == dwords.end()) return std::nullopt;
  auto v = k->second.find(Upper(value));
  if (v == k->second.end()) return std::nullopt;
  return v->second;
}

// A key exists once it, or any key below it, was made.
bool World::HasKey(const std::string& key) const {
  const std::string upper = Upper(key);
  for (const auto& entry : registry) {
    if (entry.first == upper || entry.first.rfind(upper + "\\", 0) == 0) return true;
  }
  return false;
}

}  // namespace fake

using fake::Guard;
using fake::worldMutex;
// The macro dereferences the pointer at every use, so it always reaches the world installed by the
// latest Reset.
#define W (*fake::world)

namespace os {

// The name is looked up with its exact case, and a missing variable gives an empty string.
std::string GetEnv(const std::string& name) {
  Guard lock(worldMutex);
  auto it = W.env.find(name);
  return it == W.env.end() ? std::string() : it->second;
}

std::string CurrentDir() {
  Guard lock(worldMutex);
  return W.cwd;
}

// The change is logged before the check. cwd keeps the folder as given, and later relative paths
// resolve against it.
bool SetCurrentDir(const std::string& dir) {
  Guard lock(worldMutex);
  W.log.push_back("cd " + dir);
  if (!W.HasDir(dir) || W.unusableDirs.count(W.Resolve(dir))) return false;
  W.cwd = dir;
  return true;
}

std::string ModulePath() {
  Guard lock(worldMutex);
  return W.modulePath;
}
std::vector<std::string> CommandLineArgs() { return {}; }

// sleptMs adds up the requested time without really waiting it.
void SleepMs(unsigned milliseconds) {
  {
    Guard lock(worldMutex);
    W.sleptMs += milliseconds;
  }
  // Give the other thread a chance, without making tests slow.
  std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void SeedRandomFromClock() {
  Guard lock(worldMutex);
  W.log.push_back("seed");
}

// Every bound is recorded. Scripted values are used first and must satisfy 0 <= value < bound.
// After that the seeded generator picks uniformly from 0 to bound-1.
int Random(int bound) {
  Guard lock(worldMutex);
  W.randomBounds.push_back(bound);
  if (!W.randomValues.empty()) {
    const int value = W.randomValues.front();
    W.randomValues.erase(W.randomValues.begin());
    if (value < 0 || value >= bound) throw std::logic_error("scripted random value out of range");
    return value;
  }
  return std::uniform_int_distribution<int>(0, bound - 1)(W.generator);
}

std::string UpperCase(const std::string& text) { return fake::Upper(text); }

bool FileExists(const std::string& path) {
  Guard lock(worldMutex);
  return W.HasFile(path);
}

bool DirExists(const std::string& path) {
  Guard lock(worldMutex);
  return W.HasDir(path);
}

bool FindFirstName(const std::string& pattern, std::string& name) {
  Guard lock(worldMutex);
  const std::string full = W.Resolve(pattern);
  const std::string dir = fake::ParentOf(full);
  const std::string wanted = fake::LastComponent(full);
  for (const auto& [path, created] : W.names) {  // every file and folder made
    if (fake::ParentOf(path) == dir && (W.files.count(path) || W.dirs.count(path)) &&
        fake::WildcardMatch(wanted.c_str(), fake::LastComponent(path).c_str())) {
      name = fake::LastComponent(created);
      return true;
    }
  }
  auto alias = W.shortNames.find(full);
  if (alias == W.shortNames.end()) return false;
  name = fake::LastComponent(alias->second);
  return true;
}

std::vector<std::string> FindFileNames(const std::string& mask) {
  Guard lock(worldMutex);
  const std::string full = W.Resolve(mask);
  const std::string dir = fake::ParentOf(full);
  const std::string pattern = fake::LastComponent(full);
  std::vector<std::string> result;
  for (const auto& [path, content] : W.files) {
    if (fake::ParentOf(path) != dir || W.system.count(path)) continue;
    if (fake::WildcardMatch(pattern.c_str(), fake::LastComponent(path).c_str())) {
      result.push_back(fake::LastComponent(W.names.at(path)));
    }
  }
  return result;
}

bool RemoveFile(const std::string& path) {
  Guard lock(worldMutex);
  W.log.push_back("delete " + path);
  const std::string full = W.Resolve(path);
  if (!W.files.count(full) || W.undeletable.count(full) || W.readOnly.count(full)) return false;
  W.files.erase(full);
  return true;
}

bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) {
  Guard lock(worldMutex);
  W.log.push_back("copy " + from + " -> " + to);
  const std::string target = W.Resolve(to);
  if (!W.HasFile(from) || !W.dirs.count(fake::ParentOf(target)) || W.unwritable.count(target))
    return false;
  if (failIfExists && W.files.count(target)) return false;
  W.files[target] = W.FileContent(from);
  W.names[target] = to;
  return true;
}

bool CreateDir(const std::string& path) {
  Guard lock(worldMutex);
  W.log.push_back("mkdir " + path);
  const std::string full = W.Resolve(path);
  if (W.dirs.count(full) || W.files.count(full) || !W.dirs.count(fake::ParentOf(full)) ||
      W.unwritable.count(full)) {
    return false;
  }
  W.dirs.insert(full);
  W.names[full] = path;
  return true;
}

bool RemoveDir(const std::string& path) {
  Guard lock(worldMutex);
  W.log.push_back("rmdir " + path);
  const std::string full = W.Resolve(path);
  if (!W.dirs.count(full) || W.Resolve(W.cwd) == full) return false;
  for (const auto& [file, content] : W.files)
    if (fake::ParentOf(file) == full) return false;
  for (const std::string& dir : W.dirs)
    if (fake::ParentOf(dir) == full) return false;
  W.dirs.erase(full);
  return true;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  Guard lock(worldMutex);
  if (!W.HasFile(path)) return false;
  for (std::string& line : fake::SplitLines(W.FileContent(path))) lines.push_back(std::move(line));
  return true;
}

bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  Guard lock(worldMutex);
  if (!W.HasFile(path) || W.FileContent(path).size() > maxBytes) return false;
  bytes = W.FileContent(path);
  return true;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  Guard lock(worldMutex);
  const std::string full = W.Resolve(path);
  if (!W.dirs.count(fake::ParentOf(full)) || W.dirs.count(full) || W.unwritable.count(full))
    return false;
  W.files[full] = text;
  W.names[full] = path;
  return true;
}

// bufferSize counts a terminator: with 5, "abcdefg" gives "abcd". The fallback is cut the same
// way. With 0, the unsigned subtraction wraps and nothing is cut.
std::string ReadIniString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& fallback,
                          unsigned bufferSize) {
  Guard lock(worldMutex);
  const std::string value = fake::IniValue(file, section, key).value_or(fallback);
  return value.substr(0, bufferSize - 1);
}

// "42x" gives 42, while "x" or "-5" gives 0, not the fallback.
int ReadIniInt(const std::string& file, const std::string& section, const std::string& key,
               int fallback) {
  Guard lock(worldMutex);
  const auto value = fake::IniValue(file, section, key);
  if (!value) return fallback;
  // Digits up to the first other character; a number too large wraps
  // around as in 32-bit arithmetic.
  std::uint32_t result = 0;
  for (char c : *value) {
    if (c < '0' || c > '9') break;
    result = result * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return static_cast<int>(result);
}

// The whole file is rewritten with CRLF endings, keeping other lines. A missing file reads as
// empty, so the section and entry are created. The scan stops at the header that follows the
// wanted section.
bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) {
  Guard lock(worldMutex);
  const std::string full = W.Resolve(file);
  if (!W.dirs.count(fake::ParentOf(full)) || W.unwritable.count(full)) return false;
  std::vector<std::string> lines = fake::SplitLines(W.FileContent(file));
  const std::string entry = key + "=" + value;
  int sectionLine = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = fake::Trim(lines[i]);
    if (!line.empty() && line[0] == '[') {
      if (sectionLine >= 0) break;
      if (fake::Upper(line) == "[" + fake::Upper(section) + "]") sectionLine = static_cast<int>(i);
      continue;
    }
    const std::size_t eq = line.find('=');
    if (sectionLine >= 0 && eq != std::string::npos &&
        fake::Upper(fake::Trim(line.substr(0, eq))) == fake::Upper(key)) {
      lines[i] = entry;
      // -2 marks the key as replaced in place, so neither branch below adds a line.
      sectionLine = -2;
      break;
    }
  }
  if (sectionLine == -1) {
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  } else if (sectionLine >= 0) {
    // The entry goes just before the next header: with "[A]", "x=1", "[B]", a new key in A lands
    // at index 2.
    std::size_t insertAt = static_cast<std::size_t>(sectionLine) + 1;
    while (insertAt < lines.size() && fake::Trim(lines[insertAt]).rfind('[', 0) != 0) ++insertAt;
    lines.insert(lines.begin() + static_cast<long>(insertAt), entry);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  W.files[full] = text;
  W.names[full] = file;
  return true;
}

int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) {
  Guard lock(worldMutex);
  W.messages.push_back({text, caption, flags});
  W.log.push_back("msg " + caption + ": " + text);
  if (!W.answers.empty()) {
    const int answer = W.answers.front();
    W.answers.erase(W.answers.begin());
    return answer;
  }
  return (flags & kMbYesNo) ? kIdNo : kIdOk;
}

// Only logged: two locks with the same name both succeed.
RunLock::RunLock(const char* name) {
  Guard lock(worldMutex);
  W.log.push_back(std::string("lock ") + name);
}
RunLock::~RunLock() {
  Guard lock(worldMutex);
  W.log.push_back("unlock");
}

// The programs callback runs under the lock, but onStart runs after it is released. The result is
// nullptr when there is no callback, when it returns nullopt, or when starts is false.
std::unique_ptr<Process> StartProcess(const std::string& commandLine, Console console) {
  std::optional<fake::ProgramScript> script;
  {
    Guard lock(worldMutex);
    W.commandLines.push_back(commandLine);
    W.log.push_back(std::string(console == Console::New ? "start (new console) " : "start ") +
                    commandLine);
    if (W.programs) script = W.programs(commandLine);
  }
  if (!script || !script->starts) return nullptr;
  if (script->onStart) script->onStart();
  return std::make_unique<fake::FakeProcess>(std::move(*script));
}

// Titles are compared exactly, and the first window in list order wins.
WindowId FindTopWindow(const std::string& title) {
  Guard lock(worldMutex);
  for (const fake::FakeWindow& window : W.windows)
    if (window.title == title) return window.id;
  return kNoWindow;
}

WindowId ForegroundWindow() {
  Guard lock(worldMutex);
  return W.foreground;
}

// maxCount counts a terminator: with 4, "Editor" gives "Edi".
std::string WindowTitle(WindowId window, int maxCount) {
  Guard lock(worldMutex);
  for (const fake::FakeWindow& w : W.windows) {
    if (w.id == window) return w.title.substr(0, static_cast<std::size_t>(maxCount - 1));
  }
  return {};
}

// Ids are copied under the lock and visited unlocked, so the visitor may call other locking
// functions. Windows added meanwhile are not visited in this pass, and a false from visit stops
// the walk.
void ForEachTopWindow(const std::function<bool(WindowId)>& visit) {
  std::vector<WindowId> ids;
  {
    Guard lock(worldMutex);
    for (const fake::FakeWindow& w : W.windows) ids.push_back(w.id);
  }
  for (WindowId id : ids)
    if (!visit(id)) return;
}

void PostEnterKey(WindowId window) {
  Guard lock(worldMutex);
  W.enterKeys.push_back(window);
  W.log.push_back("enter " + std::to_string(window));
}

bool ReadRegString(RegRoot root, const std::string& key, const std::string& valueName,
                   std::string& value) {
  Guard lock(worldMutex);
  const auto data = W.Reg(fake::RegPath(root, key), valueName);
  if (!data) return false;
  value = *data;
  return true;
}

bool ReadRegDword(RegRoot root, const std::string& key, const std::string& valueName,
                  std::uint32_t& value) {
  Guard lock(worldMutex);
  const auto data = W.Dword(fake::RegPath(root, key), valueName);
  if (!data) return false;
  value = *data;
  return true;
}

// The attempt is logged even when refused. Strings and dwords live in separate maps, so one value
// name can hold both.
bool WriteRegString(RegRoot root, const std::string& key, const std::string& valueName,
                    const std::string& value) {
  Guard lock(worldMutex);
  const std::string path = fake::RegPath(root, key);
  W.log.push_back("regwrite " + path);
  if (fake::KeyIsReadOnly(path)) return false;
  W.registry[path][fake::Upper(valueName)] = value;
  return true;
}

bool WriteRegDword(RegRoot root, const std::string& key, const std::string& valueName,
                   std::uint32_t value) {
  Guard lock(worldMutex);
  const std::string path = fake::RegPath(root, key);
  W.log.push_back("regwrite " + path);
  if (fake::KeyIsReadOnly(path)) return false;
  W.SetDword(path, valueName, value);
  return true;
}

// The key and every subkey are removed from both maps. readOnlyKeys is not consulted, and the
// result says whether anything was removed.
bool DeleteRegTree(RegRoot root, const std::string& key) {
  Guard lock(worldMutex);
  const std::string path = fake::RegPath(root, key);
  W.log.push_back("regdelete " + path);
  bool found = false;
  for (auto it = W.registry.begin(); it != W.registry.end();) {
    if (it->first == path || it->first.rfind(path + "\\", 0) == 0) {
      W.dwords.erase(it->first);
      it = W.registry.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  return found;
}

// The body runs on a real thread at the same time as the test, so it must lock the world itself.
std::unique_ptr<Thread> StartThread(std::function<void()> body) {
  return std::make_unique<fake::FakeThread>(std::move(body));
}

// The attempt is logged even for an unknown progId, which returns nullptr. The counters rise only
// when an object is made.
std::unique_ptr<AutomationObject> CreateAutomationObject(const std::string& progId) {
  Guard lock(worldMutex);
  W.log.push_back("create " + progId);
  auto handler = W.automation.find(progId);
  if (handler == W.automation.end()) return nullptr;
  ++W.automationObjectsCreated;
  ++W.automationObjectsAlive;
  return std::make_unique<fake::FakeAutomation>(handler->second);
}

// Nothing is initialised, and construction and destruction are only logged.
ComApartment::ComApartment() {
  Guard lock(worldMutex);
  W.log.push_back("com init");
}
ComApartment::~ComApartment() {
  Guard lock(worldMutex);
  W.log.push_back("com uninit");
}

}  // namespace os
