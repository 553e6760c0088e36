#pragma once
// Waiting for another program to get somewhere, by polling with a bound:
// the bound only keeps a broken program from hanging the test.
#include <windows.h>

#include <functional>

namespace support {

// Polls `done` every `everyMs` until it holds (true) or `limitMs` has
// passed (false); it is asked at least once.
bool WaitUntil(const std::function<bool()>& done, DWORD limitMs, DWORD everyMs = 20);

}  // namespace support
