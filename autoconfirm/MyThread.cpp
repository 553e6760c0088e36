#include "autoconfirm/MyThread.h"

#include <string>

#include "autoconfirm/ConfirmOnce.h"
#include "os/System.h"
#include "settings/Options.h"

std::vector<os::WindowId> PressedWindows;

namespace {

constexpr int kTitleBufferSize = 1023;
constexpr unsigned kPassIntervalMs = 10;

std::string AsciiUpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

bool IsExportWindowTitle(const std::string& title) {
  const std::string upper = AsciiUpperCase(title);
  return upper.find("MICROSOFT") != std::string::npos && upper.find("HTML") != std::string::npos;
}

bool ConfirmWindowCallback(os::WindowId window) {
  if (IsExportWindowTitle(os::WindowTitle(window, kTitleBufferSize))) {
    ConfirmOnce(window, PressedWindows);
  }
  return true;
}

TMyThread::TMyThread() : thread_(os::StartThread([this] { Execute(); })) {}

TMyThread::~TMyThread() {
  Terminate();
  WaitFor();
}

void TMyThread::WaitFor() {
  if (thread_) thread_->Join();
}

void TMyThread::Execute() {
  PressedWindows.clear();
  if (Options.PressButtons) {
    while (!terminated_) {
      os::ForEachTopWindow(ConfirmWindowCallback);
      os::SleepMs(kPassIntervalMs);
    }
  }
  PressedWindows.clear();
}
