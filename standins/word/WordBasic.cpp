/*
 * Implements the Word.Basic IDispatch object and its class factory. GetIDsOfNames maps a method
 * name and named arguments to ids from the method table; Invoke binds the DISPPARAMS, asks the
 * test control whether to fail, runs the matching WordSession method and logs the call. Each
 * object and each LockServer lock holds a server reference, and releasing the last one ends the
 * server's message loop. The entry points that do real work run inside GuardedCall.
 */
#include "WordBasic.h"

#include "ComBoundary.h"
#include "MethodTable.h"
#include "ServerLifetime.h"

#include <string_view>

#include "os/win/Com.h"

namespace word_standin {
namespace {

constexpr wchar_t kErrorSource[] = L"Word.Basic";

// Reports a failed call the way automation clients expect: DISP_E_EXCEPTION
// with the details in EXCEPINFO, whose strings the caller frees.
HRESULT ReportFailedCall(EXCEPINFO* exception, std::wstring_view message) {
  // With no EXCEPINFO to fill, the message is dropped and the client sees a plain E_FAIL.
  if (!exception) return E_FAIL;
  *exception = EXCEPINFO{};
  exception->scode = E_FAIL;
  exception->bstrSource = os::win::AllocBstr(kErrorSource);
  exception->bstrDescription = os::win::AllocBstr(message);
  return DISP_E_EXCEPTION;
}

CallOutcome CallMethod(WordSession& session, const MethodInfo& method, const Arguments& arguments,
                       const TestControl& control) {
  // After AppClose every later call fails here, whatever the method.
  if (session.AppClosed())
    return CallOutcome::Failure(L"AppClose was called; the application is gone.");
  switch (method.id) {
    case MethodId::FileOpen: return session.FileOpen(arguments.Text(0));
    case MethodId::FileSaveHtml: return session.FileSaveHtml(arguments.Text(0), control);
    // A missing format argument becomes 0, which FileSaveAs rejects, since it accepts only the
    // Text Only format 4.
    case MethodId::FileSaveAs: return session.FileSaveAs(arguments.Text(0), arguments.Number(1, 0));
    case MethodId::FileClose: return session.FileClose();
    case MethodId::AppClose: return session.AppClose();
  }
  return CallOutcome::Failure(L"Unknown method.");
}

CallOutcome CallUnlessTestFails(WordSession& session, const MethodInfo& method,
                                const Arguments& arguments, const TestControl& control) {
  // The test control is asked before the session, so a forced failure is counted even after
  // AppClose and never touches the document.
  if (control.ConsumeFailure(method.name)) {
    return CallOutcome::Failure(std::wstring(method.name) + L" failed as the test control asked.");
  }
  return CallMethod(session, method, arguments, control);
}

}  // namespace

// Ties the process lifetime to this object: the destructor's matching release posts the quit
// message once no object or lock is left.
WordBasic::WordBasic() { AddServerReference(); }

WordBasic::~WordBasic() { ReleaseServerReference(); }

HRESULT STDMETHODCALLTYPE WordBasic::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE WordBasic::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG STDMETHODCALLTYPE WordBasic::Release() {
  const LONG remaining = InterlockedDecrement(&references_);
  // Deleting the object also drops its server reference, which can end the message loop.
  if (remaining == 0) delete this;
  return static_cast<ULONG>(remaining);
}

HRESULT STDMETHODCALLTYPE WordBasic::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WordBasic::GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) {
  if (typeInfo) *typeInfo = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE WordBasic::GetIDsOfNames(REFIID, LPOLESTR* names, UINT nameCount, LCID,
                                                   DISPID* dispIds) {
  return GuardedCall([&]() -> HRESULT {
    if (!names || !dispIds || nameCount == 0) return E_INVALIDARG;
    // A null first name is looked up as an empty name.
    const MethodInfo* method =
        FindMethod(names[0] ? std::wstring_view(names[0]) : std::wstring_view());
    HRESULT result = S_OK;
    // Every slot is filled even when some names are unknown. Example: FileSaveAs, one of its
    // parameter names and an unknown name give the method id, that parameter's id and
    // DISPID_UNKNOWN, and the call returns DISP_E_UNKNOWNNAME; if the method is unknown, every
    // slot is DISPID_UNKNOWN.
    for (UINT i = 0; i < nameCount; ++i) {
      std::optional<DISPID> id;
      if (method && i == 0) id = static_cast<DISPID>(method->id);
      if (method && i > 0 && names[i]) id = FindParamId(*method, names[i]);
      dispIds[i] = id.value_or(DISPID_UNKNOWN);
      if (!id) result = DISP_E_UNKNOWNNAME;
    }
    return result;
  });
}

HRESULT STDMETHODCALLTYPE WordBasic::Invoke(DISPID member, REFIID riid, LCID, WORD flags,
                                            DISPPARAMS* params, VARIANT* result,
                                            EXCEPINFO* exception, UINT* argError) {
  return GuardedCall([&]() -> HRESULT {
    // IDispatch requires IID_NULL here; only method calls are served, so property gets and puts
    // are reported as missing members.
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    const MethodInfo* method = FindMethod(member);
    if (!method || !(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (!params) return E_INVALIDARG;
    if (result) VariantInit(result);  // the methods return nothing

    // Loaded at every call, so a test may change the registry between calls.
    const TestControl control = TestControl::Load();
    Arguments arguments;
    const BindResult bound = BindArguments(*method, *params, arguments);
    // Arguments that cannot be bound are logged as a failed call and returned without running the
    // method; argError tells the client which argument.
    if (FAILED(bound.result)) {
      if (argError) *argError = bound.argError;
      control.Log(DescribeCall(*method, arguments, false));
      return bound.result;
    }
    const CallOutcome outcome = CallUnlessTestFails(session_, *method, arguments, control);
    control.Log(DescribeCall(*method, arguments, outcome.ok));
    return outcome.ok ? S_OK : ReportFailedCall(exception, outcome.error);
  });
}

HRESULT STDMETHODCALLTYPE WordBasicFactory::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE WordBasicFactory::CreateInstance(IUnknown* outer, REFIID riid,
                                                           void** object) {
  return GuardedCall([&]() -> HRESULT {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Aggregation is refused.
    if (outer) return CLASS_E_NOAGGREGATION;
    // The new object starts with one reference; QueryInterface adds the one handed to the caller.
    const os::win::ComPtr<WordBasic> instance(new WordBasic());
    return instance->QueryInterface(riid, object);
  });
}

HRESULT STDMETHODCALLTYPE WordBasicFactory::LockServer(BOOL lock) {
  // A lock counts like a live object, so removing the last one can end the server.
  if (lock) {
    AddServerReference();
  } else {
    ReleaseServerReference();
  }
  return S_OK;
}

}  // namespace word_standin
