#include "MethodTable.h"

#include "AsciiText.h"
#include "Win32Text.h"

namespace word_standin {
namespace {

constexpr ParamInfo kPathParams[] = {{L"Name", ParamType::Text, true}};
// Format is optional as in Word; without it the native format is meant,
// which the stand-in cannot write.
constexpr ParamInfo kSaveAsParams[] = {{L"Name", ParamType::Text, true},
                                       {L"Format", ParamType::Number, false}};

constexpr MethodInfo kMethods[] = {
    {MethodId::FileOpen, L"FileOpen", kPathParams},
    {MethodId::FileSaveHtml, L"FileSaveHtml", kPathParams},
    {MethodId::FileSaveAs, L"FileSaveAs", kSaveAsParams},
    {MethodId::FileClose, L"FileClose", {}},
    {MethodId::AppClose, L"AppClose", {}},
};

// Which parameter rgvarg[index] is for, if any.
std::optional<size_t> paramIndexFor(const MethodInfo& method, const DISPPARAMS& params,
                                    UINT index) {
  const size_t count = method.params.size();
  if (index < params.cNamedArgs) {
    const DISPID id = params.rgdispidNamedArgs[index];
    if (id < 1 || static_cast<size_t>(id) > count) return std::nullopt;
    return static_cast<size_t>(id - 1);
  }
  const size_t position = params.cArgs - 1 - index;  // positional ones come in reverse
  if (position >= count) return std::nullopt;
  return position;
}

// VB passes an omitted optional argument as this.
bool isOmitted(const VARIANT& value) {
  return value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND;
}

std::optional<ArgumentValue> convert(const VARIANT& value, ParamType type) {
  if (type == ParamType::Text && value.vt == VT_BSTR) {
    return value.bstrVal ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal))
                         : std::wstring();
  }
  if (type == ParamType::Number && value.vt == VT_I4) return static_cast<long>(value.lVal);
  if (type == ParamType::Number && value.vt == VT_I2) return static_cast<long>(value.iVal);
  return std::nullopt;
}

BindResult bindOne(const MethodInfo& method, const DISPPARAMS& params, UINT index,
                   Arguments& arguments) {
  const std::optional<size_t> param = paramIndexFor(method, params, index);
  if (!param)
    return {index < params.cNamedArgs ? DISP_E_PARAMNOTFOUND : DISP_E_BADPARAMCOUNT, index};
  if (arguments.values[*param]) return {DISP_E_PARAMNOTFOUND, index};  // given twice
  const VARIANT& value = params.rgvarg[index];
  if (isOmitted(value)) return {};
  std::optional<ArgumentValue> converted = convert(value, method.params[*param].type);
  if (!converted) return {DISP_E_TYPEMISMATCH, index};
  arguments.values[*param] = std::move(converted);
  return {};
}

std::string describeValue(const ArgumentValue& value) {
  if (const auto* text = std::get_if<std::wstring>(&value)) return toUtf8(*text);
  return std::to_string(std::get<long>(value));
}

}  // namespace

const MethodInfo* findMethod(DISPID id) {
  for (const MethodInfo& method : kMethods) {
    if (static_cast<DISPID>(method.id) == id) return &method;
  }
  return nullptr;
}

const MethodInfo* findMethod(std::wstring_view name) {
  for (const MethodInfo& method : kMethods) {
    if (equalsIgnoringAsciiCase(method.name, name)) return &method;
  }
  return nullptr;
}

std::optional<DISPID> findParamId(const MethodInfo& method, std::wstring_view name) {
  for (size_t i = 0; i < method.params.size(); ++i) {
    if (equalsIgnoringAsciiCase(method.params[i].name, name)) return static_cast<DISPID>(i + 1);
  }
  return std::nullopt;
}

BindResult bindArguments(const MethodInfo& method, const DISPPARAMS& params, Arguments& arguments) {
  const bool malformed = params.cNamedArgs > params.cArgs || (params.cArgs > 0 && !params.rgvarg) ||
                         (params.cNamedArgs > 0 && !params.rgdispidNamedArgs);
  if (malformed) return {E_INVALIDARG, 0};
  for (UINT index = 0; index < params.cArgs; ++index) {
    const BindResult bound = bindOne(method, params, index, arguments);
    if (FAILED(bound.result)) return bound;
  }
  for (size_t i = 0; i < method.params.size(); ++i) {
    if (method.params[i].required && !arguments.values[i]) return {DISP_E_PARAMNOTOPTIONAL, 0};
  }
  return {};
}

std::string describeCall(const MethodInfo& method, const Arguments& arguments, bool ok) {
  std::string line = toUtf8(method.name);
  for (size_t i = 0; i < method.params.size(); ++i) {
    if (!arguments.values[i]) continue;
    line += ' ' + toUtf8(method.params[i].name) + '=' + describeValue(*arguments.values[i]);
  }
  return line + (ok ? " -> ok" : " -> fail");
}

}  // namespace word_standin
