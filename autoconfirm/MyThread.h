#pragma once
// While the word processor exports a document to HTML, a worker thread
// presses Enter once in every top-level window whose title mentions both
// "MICROSOFT" and "HTML" (when the user's settings ask for it).
#include <atomic>
#include <memory>
#include <vector>

#include "os/Thread.h"
#include "os/TopWindows.h"

// Windows confirmed during the current watch; touched by the worker only.
extern std::vector<os::WindowId> PressedWindows;

// True when an upper-cased (ASCII rules) title names both words.
bool IsExportWindowTitle(const std::string& title);

// Confirms the window if its title matches and it was not confirmed yet.
// Always true, so that the enumeration goes on.
bool ConfirmWindowCallback(os::WindowId window);

class TMyThread {
 public:
  TMyThread();   // starts the watch at once
  ~TMyThread();  // requests termination and waits for the thread
  TMyThread(const TMyThread&) = delete;
  TMyThread& operator=(const TMyThread&) = delete;

  void Terminate() { terminated_ = true; }
  void WaitFor();

 private:
  void Execute();

  std::atomic<bool> terminated_{false};
  std::unique_ptr<os::Thread> thread_;
};
