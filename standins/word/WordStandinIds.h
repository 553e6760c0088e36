#pragma once
// Identity of the stand-in "Word.Basic" automation server.

#include <windows.h>

namespace word_standin {

// {D743716F-632A-49C8-8307-74FFD431B54A}
inline constexpr CLSID kWordStandinClsid = {
    0xd743716f, 0x632a, 0x49c8, {0x83, 0x07, 0x74, 0xff, 0xd4, 0x31, 0xb5, 0x4a}};

inline constexpr wchar_t kProgId[] = L"Word.Basic";

}  // namespace word_standin
