/*
 * Holds the fixed table of Word.Basic methods and turns a call's DISPPARAMS into Arguments.
 * FindMethod resolves the DISPID or name, BindArguments fills one slot per parameter from
 * positional and named arguments and checks required ones, and DescribeCall renders the bound
 * values for a log line. Parameter DISPIDs from FindParamId are one-based and ParamIndexFor undoes
 * that offset.
 */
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

// Each entry's id is its DISPID; no parameter list may be longer than kMaxParams, the slot count
// of Arguments.
constexpr MethodInfo kMethods[] = {
    {MethodId::FileOpen, L"FileOpen", kPathParams},
    {MethodId::FileSaveHtml, L"FileSaveHtml", kPathParams},
    {MethodId::FileSaveAs, L"FileSaveAs", kSaveAsParams},
    {MethodId::FileClose, L"FileClose", {}},
    {MethodId::AppClose, L"AppClose", {}},
};

// Which parameter rgvarg[index] is for, if any.
std::optional<size_t> ParamIndexFor(const MethodInfo& method, const DISPPARAMS& params,
                                    UINT index) {
  const size_t count = method.params.size();
  // Named arguments fill the first cNamedArgs slots of rgvarg, with their parameter DISPIDs beside
  // them; an id of 2 means params[1].
  if (index < params.cNamedArgs) {
    const DISPID id = params.rgdispidNamedArgs[index];
    if (id < 1 || static_cast<size_t>(id) > count) return std::nullopt;
    return static_cast<size_t>(id - 1);
  }
  // For example with cArgs 2 and no named ones, rgvarg[1] is Name and rgvarg[0] is Format.
  const size_t position = params.cArgs - 1 - index;  // positional ones come in reverse
  if (position >= count) return std::nullopt;
  return position;
}

// VB passes an omitted optional argument as this.
bool IsOmitted(const VARIANT& value) {
  return value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND;
}

std::optional<ArgumentValue> Convert(const VARIANT& value, ParamType type) {
  // No coercion: only a BSTR fills a Text slot and only VT_I4 or VT_I2 a Number slot, so anything
  // else is a type mismatch; a null BSTR reads as empty text.
  if (type == ParamType::Text && value.vt == VT_BSTR) {
    return value.bstrVal ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal))
                         : std::wstring();
  }
  if (type == ParamType::Number && value.vt == VT_I4) return static_cast<long>(value.lVal);
  if (type == ParamType::Number && value.vt == VT_I2) return static_cast<long>(value.iVal);
  return std::nullopt;
}

BindResult BindOne(const MethodInfo& method, const DISPPARAMS& params, UINT index,
                   Arguments& arguments) {
  const std::optional<size_t> param = ParamIndexFor(method, params, index);
  // An unknown named DISPID is reported as a missing parameter, a positional argument past the
  // list as a bad count.
  if (!param)
    return {index < params.cNamedArgs ? DISP_E_PARAMNOTFOUND : DISP_E_BADPARAMCOUNT, index};
  if (arguments.values[*param]) return {DISP_E_PARAMNOTFOUND, index};  // given twice
  const VARIANT& value = params.rgvarg[index];
  // An omitted optional argument leaves its slot empty, so Number falls back and the required
  // check still applies.
  if (IsOmitted(value)) return {};
  std::optional<ArgumentValue> converted = Convert(value, method.params[*param].type);
  if (!converted) return {DISP_E_TYPEMISMATCH, index};
  arguments.values[*param] = std::move(converted);
  return {};
}

std::string DescribeValue(const ArgumentValue& value) {
  if (const auto* text = std::get_if<std::wstring>(&value)) return ToUtf8(*text);
  return std::to_string(std::get<long>(value));
}

}  // namespace

const MethodInfo* FindMethod(DISPID id) {
  for (const MethodInfo& method : kMethods) {
    if (static_cast<DISPID>(method.id) == id) return &method;
  }
  return nullptr;
}

const MethodInfo* FindMethod(std::wstring_view name) {
  for (const MethodInfo& method : kMethods) {
    if (EqualsIgnoringAsciiCase(method.name, name)) return &method;
  }
  return nullptr;
}

std::optional<DISPID> FindParamId(const MethodInfo& method, std::wstring_view name) {
  for (size_t i = 0; i < method.params.size(); ++i) {
    if (EqualsIgnoringAsciiCase(method.params[i].name, name)) return static_cast<DISPID>(i + 1);
  }
  return std::nullopt;
}

BindResult BindArguments(const MethodInfo& method, const DISPPARAMS& params, Arguments& arguments) {
  // Arguments must arrive empty, because a filled slot is taken as a parameter given twice;
  // malformed counts and pointers are rejected before any array is read.
  const bool malformed = params.cNamedArgs > params.cArgs || (params.cArgs > 0 && !params.rgvarg) ||
                         (params.cNamedArgs > 0 && !params.rgdispidNamedArgs);
  if (malformed) return {E_INVALIDARG, 0};
  for (UINT index = 0; index < params.cArgs; ++index) {
    const BindResult bound = BindOne(method, params, index, arguments);
    if (FAILED(bound.result)) return bound;
  }
  for (size_t i = 0; i < method.params.size(); ++i) {
    // Checked after every argument is bound, so a required parameter may come named or positional;
    // argError is then 0.
    if (method.params[i].required && !arguments.values[i]) return {DISP_E_PARAMNOTOPTIONAL, 0};
  }
  return {};
}

std::string DescribeCall(const MethodInfo& method, const Arguments& arguments, bool ok) {
  std::string line = ToUtf8(method.name);
  for (size_t i = 0; i < method.params.size(); ++i) {
    if (!arguments.values[i]) continue;
    line += ' ' + ToUtf8(method.params[i].name) + '=' + DescribeValue(*arguments.values[i]);
  }
  return line + (ok ? " -> ok" : " -> fail");
}

}  // namespace word_standin
