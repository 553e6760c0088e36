#include "os/RunLock.h"

#include <windows.h>

#include "os/win/Handle.h"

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
  const win::Handle mutex(handle_);  // closed by its owner once released
  if (mutex) ::ReleaseMutex(mutex.Get());
}

}  // namespace os
