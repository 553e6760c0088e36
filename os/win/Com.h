#pragma once
// Owners for COM: interface pointers, BSTRs, VARIANTs, an EXCEPINFO's
// strings and the thread's apartment.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <string_view>
#include <utility>

#include "os/win/Handle.h"

namespace os::win {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller already holds.
  explicit ComPtr(T* adopted) : p_(adopted) {}
  ~ComPtr() { Reset(); }
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For functions that hand back an interface through a void**.
  void** Receive() {
    Reset();
    return reinterpret_cast<void**>(&p_);
  }
  void Reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }

 private:
  T* p_ = nullptr;
};

struct BstrTraits {
  using Type = BSTR;
  static BSTR Empty() { return nullptr; }
  static bool Close(BSTR text) {
    ::SysFreeString(text);
    return true;  // SysFreeString reports nothing
  }
};
using Bstr = UniqueHandle<BstrTraits>;

inline BSTR AllocBstr(std::wstring_view text) {
  return ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// A VARIANT that clears itself and cannot be copied.
class ScopedVariant {
 public:
  ScopedVariant() { ::VariantInit(&v_); }
  ~ScopedVariant() { ::VariantClear(&v_); }
  ScopedVariant(ScopedVariant&& other) noexcept {
    v_ = other.v_;
    ::VariantInit(&other.v_);
  }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  ScopedVariant& operator=(ScopedVariant&&) = delete;

  void SetString(std::wstring_view text) {
    ::VariantClear(&v_);
    v_.vt = VT_BSTR;
    v_.bstrVal = AllocBstr(text);
  }
  void SetInt(int value) {
    ::VariantClear(&v_);
    v_.vt = VT_I4;
    v_.lVal = value;
  }
  const VARIANT& Get() const { return v_; }
  // For calls that hand back a value.
  VARIANT* Receive() {
    ::VariantClear(&v_);
    return &v_;
  }

 private:
  VARIANT v_;
};

// Frees the strings the callee may have put into an EXCEPINFO.
class ScopedExcepInfo {
 public:
  ScopedExcepInfo() : info_{} {}
  ~ScopedExcepInfo() {
    const Bstr source(info_.bstrSource), description(info_.bstrDescription),
        helpFile(info_.bstrHelpFile);  // freed by their owners
  }
  ScopedExcepInfo(const ScopedExcepInfo&) = delete;
  ScopedExcepInfo& operator=(const ScopedExcepInfo&) = delete;
  EXCEPINFO* Receive() { return &info_; }

 private:
  EXCEPINFO info_;
};

// COM entered on the calling thread for the lifetime of the object. Every
// successful CoInitialize, S_FALSE (already entered) included, is matched by
// one CoUninitialize; a failure, such as RPC_E_CHANGED_MODE on a thread in
// the other model, is not, or the thread's own entry would be undone.
class ComApartment {
 public:
  // A single-threaded apartment, as CoInitialize enters.
  ComApartment() : ComApartment(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  // Takes over the result of a CoInitialize or CoInitializeEx just made.
  explicit ComApartment(HRESULT entered) : result_(entered) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  HRESULT Result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace os::win
