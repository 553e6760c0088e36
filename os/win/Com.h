#pragma once
// Owners for COM pointers, BSTRs and VARIANTs.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <string>
#include <utility>

namespace os::win {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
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
    if (p_) p_->Release();
    p_ = nullptr;
  }

 private:
  T* p_ = nullptr;
};

// Text in the ANSI code page as UTF-16, for the COM side.
std::wstring Widen(const std::string& text);

class ScopedBstr {
 public:
  explicit ScopedBstr(const std::wstring& text)
      : bstr_(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~ScopedBstr() { ::SysFreeString(bstr_); }
  ScopedBstr(const ScopedBstr&) = delete;
  ScopedBstr& operator=(const ScopedBstr&) = delete;
  BSTR Get() const { return bstr_; }

 private:
  BSTR bstr_;
};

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

  void SetString(const std::string& text);
  void SetInt(int value);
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
  ~ScopedExcepInfo();
  ScopedExcepInfo(const ScopedExcepInfo&) = delete;
  ScopedExcepInfo& operator=(const ScopedExcepInfo&) = delete;
  EXCEPINFO* Receive() { return &info_; }

 private:
  EXCEPINFO info_;
};

}  // namespace os::win
