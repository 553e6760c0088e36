/*
 * Shows the system open dialog modal to `owner`, starting at `fileName` with the filter
 * NulSeparatedFilter builds, and gives back the chosen path.
 */
#include "os/win/FileDialog.h"

#include <commdlg.h>

#include "os/FileFilter.h"

namespace os::win {

std::optional<std::string> AskFileToOpen(HWND owner, const std::string& filter,
                                         const std::string& fileName) {
  const std::string filterList = NulSeparatedFilter(filter);
  char path[MAX_PATH] = {};
  // At most MAX_PATH - 1 characters are copied, so the zeroed buffer keeps its terminator.
  fileName.copy(path, sizeof path - 1);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filterList.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = sizeof path;
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (!::GetOpenFileNameA(&dialog)) return std::nullopt;
  return std::string(path);
}

}  // namespace os::win
