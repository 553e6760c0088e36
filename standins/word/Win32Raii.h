#pragma once
// Small move-only owners for the handles and COM resources the server uses.

#include <windows.h>
#include <ole2.h>

#include <utility>

namespace word_standin {

// Owns a handle released by `Close{}(handle)`; `Handle{}` means "none".
// (A functor rather than a function pointer: the address of an imported
// API function is not a constant expression everywhere.)
template <typename Handle, typename Close>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, Handle{}));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Handle{}; }
  Handle* receive() {
    reset();
    return &handle_;
  }
  [[nodiscard]] Handle release() { return std::exchange(handle_, Handle{}); }
  void reset(Handle handle = Handle{}) {
    if (handle_ != Handle{}) Close{}(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_{};
};

struct RegKeyClose {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
struct WindowDestroy {
  void operator()(HWND window) const { DestroyWindow(window); }
};
struct BstrFree {
  void operator()(BSTR text) const { SysFreeString(text); }
};

using RegKey = UniqueHandle<HKEY, RegKeyClose>;
using WindowHandle = UniqueHandle<HWND, WindowDestroy>;
using Bstr = UniqueHandle<BSTR, BstrFree>;

inline Bstr makeBstr(const wchar_t* text, size_t length) {
  return Bstr(SysAllocStringLen(text, static_cast<UINT>(length)));
}

// An owning pointer to a COM interface.
template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller already holds.
  static ComPtr adopt(Interface* raw) {
    ComPtr ptr;
    ptr.raw_ = raw;
    return ptr;
  }
  ComPtr(ComPtr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      raw_ = std::exchange(other.raw_, nullptr);
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() { reset(); }

  Interface* get() const { return raw_; }
  Interface* operator->() const { return raw_; }
  explicit operator bool() const { return raw_ != nullptr; }
  void reset() {
    if (raw_) std::exchange(raw_, nullptr)->Release();
  }

 private:
  Interface* raw_ = nullptr;
};

// CoInitialize for the lifetime of the object, on the calling thread.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

// A class object registered with CoRegisterClassObject until destroyed.
class ClassObjectRegistration {
 public:
  ClassObjectRegistration(REFCLSID clsid, IUnknown* factory, DWORD flags)
      : result_(CoRegisterClassObject(clsid, factory, CLSCTX_LOCAL_SERVER, flags, &cookie_)) {}
  ClassObjectRegistration(const ClassObjectRegistration&) = delete;
  ClassObjectRegistration& operator=(const ClassObjectRegistration&) = delete;
  ~ClassObjectRegistration() {
    if (SUCCEEDED(result_)) CoRevokeClassObject(cookie_);
  }
  HRESULT result() const { return result_; }

 private:
  DWORD cookie_ = 0;
  HRESULT result_;
};

}  // namespace word_standin
