#include "os/RunLock.h"

#include <windows.h>

namespace os {

RunLock::RunLock(const char* name) {
  HANDLE mutex = ::OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name);
  if (!mutex) mutex = ::CreateMutexA(nullptr, FALSE, name);
  handle_ = mutex;
  // WAIT_ABANDONED also hands over ownership: the holder died without
  // releasing it.
  if (mutex) ::WaitForSingleObject(mutex, INFINITE);
}

RunLock::~RunLock() {
  if (!handle_) return;
  ::ReleaseMutex(handle_);
  ::CloseHandle(handle_);
}

}  // namespace os
