#pragma once
// The methods "Word.Basic" offers, their parameters, and the binding of
// DISPPARAMS (positional and named) to those parameters.

#include <windows.h>
#include <oleauto.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace word_standin {

enum class MethodId : DISPID { FileOpen = 1, FileSaveHtml, FileSaveAs, FileClose, AppClose };

enum class ParamType { Text, Number };

struct ParamInfo {
  std::wstring_view name;
  ParamType type;
  bool required;
};

struct MethodInfo {
  MethodId id;
  std::wstring_view name;
  std::span<const ParamInfo> params;
};

inline constexpr size_t kMaxParams = 2;

using ArgumentValue = std::variant<std::wstring, long>;

// Bound arguments, indexed like MethodInfo::params.
struct Arguments {
  std::array<std::optional<ArgumentValue>, kMaxParams> values;

  const std::wstring& Text(size_t index) const { return std::get<std::wstring>(*values[index]); }
  long Number(size_t index, long fallback) const {
    return values[index] ? std::get<long>(*values[index]) : fallback;
  }
};

const MethodInfo* FindMethod(DISPID id);
const MethodInfo* FindMethod(std::wstring_view name);

// Parameter DISPIDs count from 1 in the order of MethodInfo::params.
std::optional<DISPID> FindParamId(const MethodInfo& method, std::wstring_view name);

struct BindResult {
  HRESULT result = S_OK;
  UINT argError = 0;  // index into rgvarg of the offending argument
};

BindResult BindArguments(const MethodInfo& method, const DISPPARAMS& params, Arguments& arguments);

// "<Method> name=value ... -> ok|fail", values in UTF-8.
std::string DescribeCall(const MethodInfo& method, const Arguments& arguments, bool ok);

}  // namespace word_standin
