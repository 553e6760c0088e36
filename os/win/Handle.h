#pragma once
// One move-only owner for every kind of system handle; a traits type names
// the handle's type, its empty value and how it is closed (true when the
// system reports success).
#include <windows.h>

#include <utility>

namespace os::win {

template <typename Traits>
class UniqueHandle {
 public:
  using T = typename Traits::Type;

  UniqueHandle() = default;
  explicit UniqueHandle(T value) : value_(value) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : value_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      value_ = other.Release();
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  T Get() const { return value_; }
  // For functions that hand back a new handle through a pointer.
  T* Receive() {
    Reset();
    return &value_;
  }
  T Release() { return std::exchange(value_, Traits::Empty()); }
  explicit operator bool() const { return value_ != Traits::Empty(); }
  // Closes now and says whether the system did: a file's last writes can
  // fail here. Empty afterwards either way; an empty owner closes fine.
  [[nodiscard]] bool Close() { return !*this || Traits::Close(Release()); }
  // Closes, if anything, where no one could act on a failure.
  void Reset() {
    if (*this) Traits::Close(Release());
  }

 private:
  T value_ = Traits::Empty();
};

struct KernelTraits {  // processes, threads, events, mutexes: null when empty
  using Type = HANDLE;
  static HANDLE Empty() { return nullptr; }
  static bool Close(HANDLE h) { return ::CloseHandle(h) != FALSE; }
};
struct FileTraits {  // files: INVALID_HANDLE_VALUE when empty
  using Type = HANDLE;
  static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
  static bool Close(HANDLE h) { return ::CloseHandle(h) != FALSE; }
};
struct FindTraits {
  using Type = HANDLE;
  static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
  static bool Close(HANDLE h) { return ::FindClose(h) != FALSE; }
};
struct KeyTraits {
  using Type = HKEY;
  static HKEY Empty() { return nullptr; }
  static bool Close(HKEY k) { return ::RegCloseKey(k) == ERROR_SUCCESS; }
};
struct ModuleTraits {  // a library loaded by LoadLibrary
  using Type = HMODULE;
  static HMODULE Empty() { return nullptr; }
  static bool Close(HMODULE m) { return ::FreeLibrary(m) != FALSE; }
};
struct WindowTraits {
  using Type = HWND;
  static HWND Empty() { return nullptr; }
  static bool Close(HWND w) { return ::DestroyWindow(w) != FALSE; }
};
template <typename Object>  // pens, brushes, fonts, bitmaps
struct GdiObjectTraits {
  using Type = Object;
  static Object Empty() { return nullptr; }
  static bool Close(Object o) { return ::DeleteObject(o) != FALSE; }
};
struct MemoryDcTraits {  // a DC made by CreateCompatibleDC or CreateDC
  using Type = HDC;
  static HDC Empty() { return nullptr; }
  static bool Close(HDC dc) { return ::DeleteDC(dc) != FALSE; }
};
template <typename Pointer>  // memory the system allocated with LocalAlloc for us
struct LocalMemoryTraits {
  using Type = Pointer;
  static Pointer Empty() { return nullptr; }
  static bool Close(Pointer p) { return ::LocalFree(p) == nullptr; }
};
struct WindowStationTraits {
  using Type = HWINSTA;
  static HWINSTA Empty() { return nullptr; }
  static bool Close(HWINSTA s) { return ::CloseWindowStation(s) != FALSE; }
};
struct DesktopTraits {  // a desktop of a window station, not the handheld's
  using Type = HDESK;
  static HDESK Empty() { return nullptr; }
  static bool Close(HDESK d) { return ::CloseDesktop(d) != FALSE; }
};

using Handle = UniqueHandle<KernelTraits>;
using FileHandle = UniqueHandle<FileTraits>;
using FindHandle = UniqueHandle<FindTraits>;
using KeyHandle = UniqueHandle<KeyTraits>;
using ModuleHandle = UniqueHandle<ModuleTraits>;
using WindowHandle = UniqueHandle<WindowTraits>;
template <typename Object>
using GdiObject = UniqueHandle<GdiObjectTraits<Object>>;
using MemoryDc = UniqueHandle<MemoryDcTraits>;
template <typename Pointer>
using LocalMemory = UniqueHandle<LocalMemoryTraits<Pointer>>;
using WindowStationHandle = UniqueHandle<WindowStationTraits>;
using DesktopHandle = UniqueHandle<DesktopTraits>;

// A window's DC (the screen's for null), which goes back to that window:
// ReleaseDC needs both, so this owner keeps the pair.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ::ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace os::win
