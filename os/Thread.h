#pragma once
// A worker thread that is joined before its owner goes on.
#include <functional>
#include <memory>

namespace os {

class Thread {
 public:
  virtual ~Thread() = default;  // joins if still running
  virtual void Join() = 0;
};

// Starts `body` at once on a new thread; null when no thread could be made.
std::unique_ptr<Thread> StartThread(std::function<void()> body);

}  // namespace os
