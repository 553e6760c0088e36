#pragma once
// Keeps C++ exceptions from crossing a COM method boundary.

#include <windows.h>

#include <new>

namespace word_standin {

template <typename Body>
HRESULT GuardedCall(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace word_standin
