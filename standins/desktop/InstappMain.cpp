// Stand-in for the handheld desktop's install tool (instapp.exe).
//
//   instapp.exe "<database path>"
//
// Shows "Install Tool" when the database can be queued for the handheld user,
// "Install Tool Error" otherwise, brings the window to the foreground (unless
// INSTAPP_STANDIN_BACKGROUND=1: then it is shown but not activated) and
// waits for Enter. On Enter it copies the database into the user's install
// folder and sets the user's pending-install flag (only for "Install Tool"), keeps counting Enter
// key-downs for a moment so a double confirmation shows up in the log, and exits:
//   0 installed, 1 error, 2 no Enter before INSTAPP_STANDIN_TIMEOUT_MS,
//   3 window closed without Enter.
// INSTAPP_STANDIN_LOG=<file> appends one line on exit:
//   title=<title> enters=<n> result=<installed|error|timeout|closed> arg=<path>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "DesktopLayout.h"
#include "StandinLog.h"
#include "os/win/Environment.h"
#include "os/win/Handle.h"
#include "os/win/Text.h"
#include "os/win/WindowObject.h"

namespace {

constexpr char kWindowClass[] = "MorvaneInstallToolStandIn";
constexpr char kTitleReady[] = "Install Tool";
constexpr char kTitleError[] = "Install Tool Error";
constexpr char kTimeoutVariable[] = "INSTAPP_STANDIN_TIMEOUT_MS";
constexpr char kLogVariable[] = "INSTAPP_STANDIN_LOG";
constexpr char kBackgroundVariable[] = "INSTAPP_STANDIN_BACKGROUND";
constexpr UINT_PTR kTimeoutTimer = 1;
constexpr UINT_PTR kLingerTimer = 2;
constexpr UINT kLingerMs = 300;

enum class Outcome { installed, error, timeout, closed };

struct InstallPlan {
  bool canInstall = false;
  std::string message;  // shown in the window
  std::string source;
  std::string destination;
  std::optional<std::uint32_t> userId;  // flagged for HotSync when queued
};

struct Session {
  InstallPlan plan;
  std::string arg;
  int enters = 0;
  Outcome outcome = Outcome::closed;
};

std::string FileNameOf(const std::string& path) {
  const auto cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

InstallPlan Refuse(std::string why) { return {false, std::move(why), {}, {}, {}}; }

InstallPlan PlanInstall(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return Refuse("Expected one database path, got " + std::to_string(args.size()) + " arguments.");
  }
  const std::string& source = args.front();
  const DesktopValues desktop = ReadDesktop();
  if (!desktop.palmPath || desktop.palmPath->empty()) {
    return Refuse("The desktop software's folder is not registered.");
  }
  if (!desktop.userName || desktop.userName->empty()) {
    return Refuse("No handheld user is registered.");
  }
  const QueueFolder folder = InstallFolder(*desktop.palmPath, *desktop.userName);
  if (!DirectoryExists(folder.path)) return Refuse("The install folder is missing: " + folder.path);
  if (!FileExists(source)) return Refuse("The database does not exist: " + source);
  const std::string name = FileNameOf(source);
  return {true, "Install " + name + " for " + *desktop.userName + "? Press Enter.", source,
          folder.path + name, folder.userId};
}

std::vector<std::string> Arguments() {
  std::vector<std::string> args;
  for (int i = 1; i < __argc; ++i) args.emplace_back(__argv[i]);
  return args;
}

std::string Joined(const std::vector<std::string>& args) {
  std::string joined;
  for (const auto& arg : args) joined += (joined.empty() ? "" : " ") + arg;
  return joined;
}

using os::win::Environment;

// A positive number of milliseconds; anything else means wait forever.
std::optional<UINT> TimeoutMs() {
  const auto text = Environment(kTimeoutVariable);
  if (!text) return std::nullopt;
  UINT ms = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), ms);
  if (error != std::errc{} || end != text->data() + text->size() || ms == 0) {
    return std::nullopt;
  }
  return ms;
}

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::installed: return "installed";
    case Outcome::error: return "error";
    case Outcome::timeout: return "timeout";
    case Outcome::closed: return "closed";
  }
  return "?";
}

int ExitCode(Outcome outcome) {
  switch (outcome) {
    case Outcome::installed: return 0;
    case Outcome::error: return 1;
    case Outcome::timeout: return 2;
    case Outcome::closed: return 3;
  }
  return 1;
}

const char* TitleOf(const Session& session) {
  return session.plan.canInstall ? kTitleReady : kTitleError;
}

void AppendLogLine(const Session& session) {
  const auto logPath = Environment(kLogVariable);
  if (!logPath || logPath->empty()) return;
  const std::string line = std::string("title=") + TitleOf(session) +
                           " enters=" + std::to_string(session.enters) +
                           " result=" + OutcomeName(session.outcome) + " arg=" + session.arg + "\n";
  standins::AppendToLog(os::win::Widen(*logPath), line);
}

Outcome Install(const InstallPlan& plan) {
  if (!plan.canInstall) return Outcome::error;
  constexpr std::uint32_t kLastProfileId = 255;
  if (!CopyFileA(plan.source.c_str(), plan.destination.c_str(), FALSE)) return Outcome::error;
  const bool flagged =
      !plan.userId || *plan.userId <= kLastProfileId || SetInstallFlag(*plan.userId, 1);
  return flagged ? Outcome::installed : Outcome::error;
}

// The first Enter decides the outcome; the window then stays a little longer
// so a second confirmation is counted before it closes.
void OnEnter(HWND window, Session& session) {
  if (++session.enters > 1) return;
  KillTimer(window, kTimeoutTimer);
  session.outcome = Install(session.plan);
  SetTimer(window, kLingerTimer, kLingerMs, nullptr);
}

void OnTimer(HWND window, Session& session, UINT_PTR timer) {
  KillTimer(window, timer);
  if (timer == kTimeoutTimer && session.enters == 0) session.outcome = Outcome::timeout;
  SendMessageA(window, WM_CLOSE, 0, 0);  // closed as by its close box
}

void AddMessageText(HWND window, const Session& session) {
  RECT client{};
  GetClientRect(window, &client);
  CreateWindowExA(0, "STATIC", session.plan.message.c_str(), WS_CHILD | WS_VISIBLE, 12, 12,
                  client.right - 24, client.bottom - 24, window, nullptr, GetModuleHandleA(nullptr),
                  nullptr);
}

LRESULT CALLBACK ToolWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* session = os::win::WindowObject<Session>(window, message, lParam);
  if (session == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: AddMessageText(window, *session); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) OnEnter(window, *session);
      return 0;
    case WM_TIMER: OnTimer(window, *session, wParam); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool RegisterToolClass(HINSTANCE instance) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ToolWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kWindowClass;
  return RegisterClassExA(&windowClass) != 0;
}

HWND ShowToolWindow(HINSTANCE instance, Session& session) {
  HWND window =
      CreateWindowExA(0, kWindowClass, TitleOf(session), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                      CW_USEDEFAULT, CW_USEDEFAULT, 460, 140, nullptr, nullptr, instance, &session);
  if (window == nullptr) return nullptr;
  // Morvane only confirms the tool's window while it is the foreground one;
  // a window left in the background shows that it keeps its hands off.
  const bool background = Environment(kBackgroundVariable) == "1";
  ShowWindow(window, background ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
  UpdateWindow(window);
  if (!background) SetForegroundWindow(window);
  return window;
}

void RunMessageLoop() {
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::vector<std::string> args = Arguments();
  Session session{PlanInstall(args), Joined(args)};
  if (!RegisterToolClass(instance)) return ExitCode(Outcome::error);
  HWND window = ShowToolWindow(instance, session);
  if (window == nullptr) return ExitCode(Outcome::error);
  if (const auto timeout = TimeoutMs()) SetTimer(window, kTimeoutTimer, *timeout, nullptr);
  RunMessageLoop();
  AppendLogLine(session);
  return ExitCode(session.outcome);
}
