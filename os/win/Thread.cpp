/*
 * Runs a function on a new system thread, which is joined explicitly or when the thread object is
 * destroyed.
 */
#include "os/Thread.h"

#include <windows.h>

#include "os/win/Handle.h"

namespace os {
namespace {

class WinThread final : public Thread {
 public:
  explicit WinThread(std::function<void()> body) : body_(std::move(body)) {
    // The thread receives `this`, so the object must outlive the thread; the destructor's Join
    // keeps that true.
    handle_ = win::Handle(::CreateThread(nullptr, 0, Run, this, 0, nullptr));
  }
  ~WinThread() override { Join(); }
  bool Started() const { return static_cast<bool>(handle_); }
  void Join() override {
    if (handle_) ::WaitForSingleObject(handle_.Get(), INFINITE);
    // Resetting after the wait makes a repeated Join, such as the destructor's, do nothing.
    handle_.Reset();
  }

 private:
  static DWORD WINAPI Run(void* self) {
    try {
      static_cast<WinThread*>(self)->body_();
    } catch (...) {
      // Nothing may cross the thread's boundary; the watch simply ends.
    }
    return 0;
  }

  std::function<void()> body_;
  win::Handle handle_;
};

}  // namespace

std::unique_ptr<Thread> StartThread(std::function<void()> body) {
  auto thread = std::make_unique<WinThread>(std::move(body));
  if (!thread->Started()) return nullptr;
  return thread;
}

}  // namespace os
