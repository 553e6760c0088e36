/*
 * Gives each end-to-end test a throwaway folder tree holding a copy of Morvane.exe and its
 * template, then starts that copy with TEMP and TMP pointed into the tree. Tests observe the
 * running process from outside by enumerating the windows that belong to its process id, reading
 * any message box and posting a button click to it. A Sandbox must exist before Program::Start or
 * StartWide, which take every path from it. Destroying a Sandbox deletes its tree, and destroying
 * a Program ends its process if it still runs. The desktop and HKEY_CLASSES_ROOT helpers wrap
 * DesktopLayout functions and plain registry calls.
 */
#include "Harness.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "DesktopLayout.h"

namespace e2e {
namespace {

// Takes the path of the running executable (module nullptr) and cuts it at the last backslash, so
// "C:\build\e2e.exe" gives "C:\build"; with no backslash, rfind yields npos and the whole string
// is kept.
std::string ModuleDir() {
  char path[MAX_PATH * 2] = {};
  ::GetModuleFileNameA(nullptr, path, sizeof path);
  std::string dir = path;
  return dir.substr(0, dir.rfind('\\'));
}

// Deletes depth first, because RemoveDirectoryA only removes an empty folder. Resetting attributes
// to normal lets read-only files be deleted, and every failure is ignored, so a missing folder is
// simply left missing.
void RemoveTree(const std::string& dir) {
  for (const std::string& name : ListDir(dir)) {
    const std::string path = dir + "\\" + name;
    if (DirExists(path)) {
      RemoveTree(path);
    } else {
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileA(path.c_str());
    }
  }
  ::RemoveDirectoryA(dir.c_str());
}

void CopyOrThrow(const std::string& from, const std::string& to) {
  // FALSE means an existing target is overwritten.
  if (!::CopyFileA(from.c_str(), to.c_str(), FALSE))
    throw std::runtime_error("cannot copy " + from);
}

// Quoted where a space, a tab or emptiness needs it, as a shell would.
std::string Quote(const std::string& arg) {
  // Only wraps the argument: "a b" becomes "\"a b\"" and "" becomes "\"\"", while quotes inside it
  // are passed as they are.
  const bool needed = arg.empty() || arg.find_first_of(" \t") != std::string::npos;
  return needed ? "\"" + arg + "\"" : arg;
}

// The current environment with `overrides` applied, as a sorted block.
std::string EnvironmentBlock(const std::map<std::string, std::string>& overrides) {
  // Keying by the upper-cased name makes overrides replace variables whatever their case, and the
  // map yields the entries in sorted order.
  std::map<std::string, std::string> vars;  // upper-cased name -> "Name=value"
  char* block = ::GetEnvironmentStringsA();
  for (const char* entry = block; *entry; entry += std::strlen(entry) + 1) {
    const std::string text = entry;
    // The search starts at position 1 so that entries beginning with '=', such as the per-drive
    // ones, keep their leading '=' in the name instead of being dropped.
    const std::size_t eq = text.find('=', 1);
    if (eq == std::string::npos) continue;
    std::string name = text.substr(0, eq);
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    vars[name] = text;
  }
  ::FreeEnvironmentStringsA(block);
  for (const auto& [name, value] : overrides) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), ::toupper);
    // An empty override value removes the variable rather than setting it to nothing.
    if (value.empty()) {
      vars.erase(key);
    } else {
      // The caller's spelling of the name is kept in the entry, only the key is upper-cased.
      vars[key] = name + "=" + value;
    }
  }
  std::string result;
  for (const auto& [key, entry] : vars) result += entry + '\0';
  // Each entry already ends in a NUL, so the extra NUL marks the end of the block.
  return result + '\0';
}

std::wstring Widen(const std::string& ansi) {
  // One wide unit per ANSI byte plus the terminator is always enough room.
  std::wstring wide(ansi.size() + 1, L'\0');
  const int length = ::MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(),
                                           static_cast<int>(wide.size()));
  // The count from a -1 source length includes the terminator, hence length - 1; a failed
  // conversion (0) gives an empty string.
  wide.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
  return wide;
}

struct FindBox {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindBoxOf(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<FindBox*>(param);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  // Returning FALSE stops EnumWindows at the first visible window of the process with the dialog
  // class.
  if (pid == search->pid && ::IsWindowVisible(window) && ClassOf(window) == "#32770") {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

struct Collect {
  DWORD pid;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectOf(HWND window, LPARAM param) {
  auto* collect = reinterpret_cast<Collect*>(param);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  if (pid == collect->pid) collect->windows.push_back(window);
  return TRUE;
}

// Called for every descendant of the box; hidden controls are skipped.
BOOL CALLBACK ReadBoxChild(HWND child, LPARAM param) {
  auto* box = reinterpret_cast<MessageBoxInfo*>(param);
  if (!::IsWindowVisible(child)) return TRUE;
  const std::string cls = ClassOf(child);
  if (cls == "Button") {
    std::string text = WindowText(child);
    // Removes accelerator markers, so "&Yes" is stored as "Yes".
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    box->buttons.push_back(text);
  } else if (cls == "Static") {
    const LONG style = ::GetWindowLongA(child, GWL_STYLE);
    if ((style & SS_TYPEMASK) == SS_ICON) {
      // An icon control counts only when it actually holds an icon handle, and once hasIcon is set
      // it stays set.
      box->hasIcon = box->hasIcon || ::SendMessageA(child, STM_GETICON, 0, 0) != 0;
    } else if (::GetDlgCtrlID(child) == 0xFFFF || box->text.empty()) {
      box->text = WindowText(child);
    }
  }
  return TRUE;
}

}  // namespace

std::string BuildDir() { return ModuleDir(); }

Sandbox::Sandbox(const std::string& programDir) {
  const std::string from = programDir.empty() ? BuildDir() : programDir;
  // The process id and a per-process counter keep the roots of parallel test processes and of
  // several sandboxes in one process apart.
  static std::atomic<int> counter{0};
  char temp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temp);
  root_ = std::string(temp) + "morvane-e2e-" + std::to_string(::GetCurrentProcessId()) + "-" +
          std::to_string(++counter);
  // Clears leftovers from an earlier run that happened to get the same id and number.
  RemoveTree(root_);
  // Root comes first in the list, so it exists before its subfolders are created; creation
  // failures only surface later, through the copies that throw.
  for (const std::string& dir : {root_, AppDir(), TempDir(), DocsDir()})
    ::CreateDirectoryA(dir.c_str(), nullptr);
  CopyOrThrow(from + "\\Morvane.exe", ExePath());
  CopyOrThrow(from + "\\template.ixl", AppDir() + "\\template.ixl");
}

Sandbox::~Sandbox() { RemoveTree(root_); }

void Sandbox::WriteIni(const std::string& text) const { WriteFile(IniPath(), text); }

std::string Sandbox::WriteDoc(const std::string& name, const std::string& content) const {
  const std::string path = DocsDir() + "\\" + name;
  WriteFile(path, content);
  return path;
}

std::string ReadFile(const std::string& path) {
  // Sharing write access lets a file that another process still holds open be read. A missing or
  // unopenable file gives the same empty string as an empty file.
  const os::win::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, 0, nullptr));
  if (!file) return {};
  std::string content;
  char buffer[4096];
  DWORD read = 0;
  // Stops when a read returns zero bytes at end of file, or when a read fails.
  while (::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
    content.append(buffer, read);
  return content;
}

void WriteFile(const std::string& path, const std::string& content) {
  // CREATE_ALWAYS truncates an existing file, and the whole content goes out in one WriteFile
  // call.
  const os::win::FileHandle file(
      ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  if (!file) throw std::runtime_error("cannot write " + path);
  DWORD written = 0;
  ::WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
}

bool FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data{};
  const os::win::FindHandle search(::FindFirstFileA((dir + "\\*").c_str(), &data));
  if (!search) return names;
  do {
    const std::string name = data.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (::FindNextFileA(search.Get(), &data));
  // Sorted so callers see names in a fixed order whatever order the file system returns them in.
  std::sort(names.begin(), names.end());
  return names;
}

Program Program::Start(const Sandbox& box, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env, const std::string& exe,
                       const std::string& workDir, const std::string& desktop) {
  const std::string program = exe.empty() ? box.ExePath() : exe;
  std::string commandLine = "\"" + program + "\"";
  for (const std::string& arg : args) commandLine += " " + Quote(arg);
  // TEMP and TMP are set first, so entries in `env` can replace them, or remove them with an empty
  // value.
  std::map<std::string, std::string> vars{{"TEMP", box.TempDir()}, {"TMP", box.TempDir()}};
  for (const auto& [name, value] : env) vars[name] = value;
  std::string block = EnvironmentBlock(vars);
  const std::string dir = workDir.empty() ? box.AppDir() : workDir;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // A writable copy, because lpDesktop takes a non-const char pointer.
  std::string desktopName = desktop;
  if (!desktopName.empty()) startup.lpDesktop = desktopName.data();
  PROCESS_INFORMATION info{};
  // CreateProcessA may write into the command-line buffer, so it gets the string's mutable data.
  if (!::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        block.data(), dir.c_str(), &startup, &info)) {
    throw std::runtime_error("cannot start " + commandLine);
  }
  const os::win::Handle thread(info.hThread);  // not needed
  return Program(info.hProcess, info.dwProcessId);
}

Program Program::StartWide(const Sandbox& box, const std::wstring& argument) {
  const std::wstring exe = Widen(box.ExePath());
  // The argument is always quoted, even when it holds no spaces.
  std::wstring commandLine = L"\"" + exe + L"\" \"" + argument + L"\"";
  std::string block = EnvironmentBlock({{"TEMP", box.TempDir()}, {"TMP", box.TempDir()}});
  const std::wstring dir = Widen(box.AppDir());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // With flags 0, CreateProcessW reads the environment block as ANSI, which matches what
  // EnvironmentBlock builds.
  if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, block.data(),
                        dir.c_str(), &startup, &info)) {
    throw std::runtime_error("cannot start " + box.ExePath());
  }
  const os::win::Handle thread(info.hThread);  // not needed
  return Program(info.hProcess, info.dwProcessId);
}

Program::~Program() {
  // A zero-time wait tells whether the process still runs; a moved-from Program has an empty
  // handle and is skipped. A running process is ended with code 1 and given up to five seconds to
  // finish.
  if (process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(process_.Get(), 1);
    ::WaitForSingleObject(process_.Get(), 5000);
  }
}

bool Program::WaitForExit(DWORD milliseconds) {
  return ::WaitForSingleObject(process_.Get(), milliseconds) == WAIT_OBJECT_0;
}

// Reports STILL_ACTIVE while the process runs, and 0 if the query fails.
DWORD Program::ExitCode() const {
  DWORD code = 0;
  ::GetExitCodeProcess(process_.Get(), &code);
  return code;
}

// Polls every 20 ms and checks at least once even when the timeout is 0.
std::optional<MessageBoxInfo> WaitForMessageBox(DWORD pid, DWORD milliseconds) {
  const ULONGLONG deadline = ::GetTickCount64() + milliseconds;
  do {
    FindBox search{pid, nullptr};
    ::EnumWindows(FindBoxOf, reinterpret_cast<LPARAM>(&search));
    if (search.found) {
      ::Sleep(50);  // let the box finish laying out its controls
      MessageBoxInfo box;
      box.window = search.found;
      box.caption = WindowText(search.found);
      ::EnumChildWindows(search.found, ReadBoxChild, reinterpret_cast<LPARAM>(&box));
      return box;
    }
    ::Sleep(20);
  } while (::GetTickCount64() < deadline);
  return std::nullopt;
}

// Posts the same WM_COMMAND a click sends, with the button's id and handle; it returns without
// waiting for the box to close.
void Answer(const MessageBoxInfo& box, int buttonId) {
  ::PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(box.window, buttonId)));
}

bool Runs32BitPrograms(const std::string& exe) {
  std::string commandLine = "\"" + exe + "\" -uninstall";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!::CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info)) {
    return false;
  }
  const os::win::Handle process(info.hProcess), thread(info.hThread);
  // True only when the program ends within 20 seconds; its exit code is not looked at.
  return ::WaitForSingleObject(process.Get(), 20000) == WAIT_OBJECT_0;
}

std::vector<HWND> TopWindowsOf(DWORD pid) {
  Collect collect{pid, {}};
  ::EnumWindows(CollectOf, reinterpret_cast<LPARAM>(&collect));
  return collect.windows;
}

std::string WindowText(HWND window) {
  char text[2048] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

Desktop LayOutDesktop(const Sandbox& box, const std::string& userName, const DesktopParts& parts) {
  Desktop desktop{box.Root() + "\\palm", {}};
  if (!::LayOutDesktop(desktop.palmPath, userName, BuildDir() + "\\instapp.exe", parts)) {
    throw std::runtime_error("cannot lay out the handheld desktop");
  }
  // The folder InstallFolder returns ends in a backslash, so "...\Tester\install\" becomes
  // "...\Tester\install".
  desktop.installDir = InstallFolder(desktop.palmPath, userName).path;
  desktop.installDir.pop_back();  // the trailing backslash
  return desktop;
}

void RemoveDesktop() { ::RemoveDesktop(); }

std::optional<std::string> ReadDefault(const std::string& key) {
  os::win::KeyHandle opened;
  if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, opened.Receive()) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  char data[1024] = {};
  // One byte is held back so the data stays NUL-terminated even when the stored value lacks a
  // terminator. A longer value fails the query and gives nullopt.
  DWORD size = sizeof data - 1;
  DWORD type = 0;
  if (::RegQueryValueExA(opened.Get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data),
                         &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  return std::string(data);
}

void WriteDefault(const std::string& key, const std::string& value) {
  os::win::KeyHandle created;
  if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        created.Receive(), nullptr) != ERROR_SUCCESS ||
      ::RegSetValueExA(created.Get(), nullptr, 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot write the default value of HKEY_CLASSES_ROOT\\" + key);
  }
}

}  // namespace e2e
