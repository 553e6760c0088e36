#include "Wait.h"

namespace support {

bool WaitUntil(const std::function<bool()>& done, DWORD limitMs, DWORD everyMs) {
  const ULONGLONG deadline = ::GetTickCount64() + limitMs;
  for (;;) {
    if (done()) return true;
    if (::GetTickCount64() >= deadline) return false;
    ::Sleep(everyMs);
  }
}

}  // namespace support
