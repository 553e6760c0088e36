// WordStandin.exe: /regserver, /unregserver, or (started by COM with
// -Embedding) serve one "Word.Basic" object until it is released.

#include "CommandLine.h"
#include "Registration.h"
#include "ServerLifetime.h"
#include "WordBasic.h"
#include "WordStandinIds.h"
#include "os/win/Com.h"

namespace word_standin {
namespace {

// A server that COM started but that never got a CreateInstance (the client
// died in between) would otherwise wait forever.
constexpr UINT kUnusedServerTimeoutMs = 60'000;

// Exit codes.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kCrashed = 3;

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
  HRESULT Result() const { return result_; }

 private:
  DWORD cookie_ = 0;
  HRESULT result_;
};

int RunMessageLoop() {
  const UINT_PTR unusedTimer = SetTimer(nullptr, 0, kUnusedServerTimeoutMs, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == unusedTimer) {
      KillTimer(nullptr, unusedTimer);
      if (!ServerWasUsed()) return kOk;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return kOk;
}

int RunServer() {
  const os::win::ComApartment apartment;
  if (FAILED(apartment.Result())) return kFailed;
  // SINGLEUSE: COM starts a fresh process for every CoCreateInstance, so a
  // client that re-creates the object never reaches a server on its way out.
  static WordBasicFactory factory;
  const ClassObjectRegistration registration(kWordStandinClsid, &factory, REGCLS_SINGLEUSE);
  if (FAILED(registration.Result())) return kFailed;
  return RunMessageLoop();
}

int Run() {
  switch (LaunchModeFromCommandLine(GetCommandLineW())) {
    case LaunchMode::Register: return RegisterServer() ? kOk : kFailed;
    case LaunchMode::Unregister: return UnregisterServer() ? kOk : kFailed;
    case LaunchMode::Embedding: return RunServer();
    case LaunchMode::Unknown: break;
  }
  return kUsage;
}

}  // namespace
}  // namespace word_standin

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    return word_standin::Run();
  } catch (...) {
    return word_standin::kCrashed;
  }
}
