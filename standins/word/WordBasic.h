#pragma once
// The "Word.Basic" automation object: a hand-written IDispatch with
// FileOpen, FileSaveHtml, FileSaveAs, FileClose and AppClose, taking
// positional or named arguments.

#include "WordSession.h"

#include <windows.h>
#include <ole2.h>

namespace word_standin {

class WordBasic final : public IDispatch {
 public:
  WordBasic();
  ~WordBasic();
  WordBasic(const WordBasic&) = delete;
  WordBasic& operator=(const WordBasic&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT nameCount, LCID locale,
                                          DISPID* dispIds) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID riid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argError) override;

 private:
  LONG references_ = 1;
  WordSession session_;
};

// The class object handed to CoRegisterClassObject. It lives as long as the
// process, so its own reference count is not tracked.
class WordBasicFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
};

}  // namespace word_standin
