#pragma once
// Paths the code page cannot spell, made into paths the program (and the
// ANSI programs it starts) can open, and remembered so that names and
// messages show them as the user knows them.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace os::win {

// `path` (or a name in it) in the ANSI code page, when the code page spells
// it and none of its double-byte characters ends in the byte of '\' or '/'
// (as some do in Japanese and Chinese code pages), which the program's
// byte-wise path handling would take for a separator.
std::optional<std::string> PathInCodePage(std::wstring_view path);

// The path with the long name of each component the ANSI code page spells
// and the short (8.3) name of each it does not; nothing when such a
// component has no short name, or the root itself cannot be spelled.
std::optional<std::string> AnsiPath(const std::wstring& path);

// The path in the code page, as AnsiPath gives it or else with '?' for what
// the code page lacks (no file has such a name); remembered when it differs
// from `path`.
std::string HeldPath(const std::wstring& path);

// The short name the volume keeps for a directory entry; empty when it keeps
// none (a name that is itself 8.3, or a volume without short names).
std::wstring ShortName(const WIN32_FIND_DATAW& entry);

// `held` stands for `known`: a form of it the program can hold.
void RememberKnownPath(const std::string& held, const std::wstring& known);
void ForgetKnownPath(const std::string& held);
// What `held` stands for, when it was remembered.
std::optional<std::wstring> KnownPath(const std::string& held);
// `text` with every remembered held path in it shown as the user knows it.
std::wstring AsKnown(const std::string& text);

}  // namespace os::win
