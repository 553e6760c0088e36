#pragma once
// A named, system-wide mutex held for the lifetime of the object.

namespace os {

class RunLock {
 public:
  // Opens or creates the mutex and waits for it without time-out; a mutex
  // abandoned by a process that ended while holding it is taken over.
  explicit RunLock(const char* name);
  ~RunLock();  // releases the mutex
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

 private:
  void* handle_ = nullptr;
};

}  // namespace os
