#include "os/Automation.h"

#include <vector>

#include "os/win/Com.h"
#include "os/win/Text.h"

namespace os {
namespace {

using win::ComPtr;
using win::ScopedVariant;
using win::Widen;

ScopedVariant ToVariant(const AutomationValue& value) {
  ScopedVariant variant;
  if (const auto* text = std::get_if<std::string>(&value)) {
    variant.SetString(Widen(*text));
  } else {
    variant.SetInt(std::get<int>(value));
  }
  return variant;
}

class Dispatch final : public AutomationObject {
 public:
  explicit Dispatch(ComPtr<IDispatch> object) : object_(std::move(object)) {}

  bool Call(const std::string& method, const std::vector<AutomationValue>& positional,
            const std::vector<NamedArg>& named) override {
    std::vector<DISPID> ids;
    if (!LookUpNames(method, named, ids)) return false;

    // rgvarg holds the named arguments first, matching rgdispidNamedArgs,
    // then the positional ones in reverse order.
    std::vector<ScopedVariant> args;
    for (const NamedArg& arg : named) args.push_back(ToVariant(arg.value));
    for (auto it = positional.rbegin(); it != positional.rend(); ++it)
      args.push_back(ToVariant(*it));
    std::vector<VARIANT> raw;
    for (const ScopedVariant& arg : args) raw.push_back(arg.Get());  // borrowed, not owned

    DISPPARAMS params{};
    params.rgvarg = raw.empty() ? nullptr : raw.data();
    params.cArgs = static_cast<UINT>(raw.size());
    params.rgdispidNamedArgs = named.empty() ? nullptr : ids.data() + 1;
    params.cNamedArgs = static_cast<UINT>(named.size());

    ScopedVariant result;
    win::ScopedExcepInfo exception;
    UINT badArg = 0;
    const HRESULT hr = object_->Invoke(ids[0], IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                       &params, result.Receive(), exception.Receive(), &badArg);
    return SUCCEEDED(hr);
  }

 private:
  // The method's id followed by the ids of its argument names, in one call.
  bool LookUpNames(const std::string& method, const std::vector<NamedArg>& named,
                   std::vector<DISPID>& ids) {
    std::vector<std::wstring> names{Widen(method)};
    for (const NamedArg& arg : named) names.push_back(Widen(arg.name));
    std::vector<LPOLESTR> pointers;
    for (std::wstring& name : names) pointers.push_back(name.data());
    ids.assign(names.size(), DISPID_UNKNOWN);
    return SUCCEEDED(object_->GetIDsOfNames(IID_NULL, pointers.data(),
                                            static_cast<UINT>(pointers.size()), LOCALE_USER_DEFAULT,
                                            ids.data()));
  }

  ComPtr<IDispatch> object_;
};

}  // namespace

std::unique_ptr<AutomationObject> CreateAutomationObject(const std::string& progId) {
  CLSID clsid{};
  if (FAILED(::CLSIDFromProgID(Widen(progId).c_str(), &clsid))) return nullptr;
  ComPtr<IDispatch> object;
  if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IDispatch, object.Receive())) ||
      !object) {
    return nullptr;
  }
  return std::make_unique<Dispatch>(std::move(object));
}

ComApartment::ComApartment() : apartment_(std::make_shared<win::ComApartment>()) {}

ComApartment::~ComApartment() = default;

}  // namespace os
