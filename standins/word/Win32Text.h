#pragma once
// Conversions from the UTF-16 strings COM hands us.
#include <string>
#include <string_view>

#include "os/win/Text.h"

namespace word_standin {

// Document text is ANSI, like the files the stand-in writes.
inline std::string ToAnsi(std::wstring_view text) { return os::win::Narrow(text, CP_ACP); }

inline std::string ToUtf8(std::wstring_view text) { return os::win::Narrow(text, CP_UTF8); }

}  // namespace word_standin
