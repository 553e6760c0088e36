#pragma once
// The window a real word processor may show during an HTML export, which an
// automation client has to confirm with Enter.

#include <windows.h>

#include <optional>

namespace word_standin {

inline constexpr wchar_t kExportWindowTitle[] = L"Microsoft Word - HTML export";

// Shows the window and pumps messages until an Enter key reaches it, it is
// closed, or `timeoutMs` passes (no limit when absent). After an Enter it
// keeps pumping a little longer so that a duplicate Enter is counted too.
// Returns how many Enter keys arrived, or nothing if no window could be made.
std::optional<int> RunExportWindow(std::optional<DWORD> timeoutMs);

}  // namespace word_standin
