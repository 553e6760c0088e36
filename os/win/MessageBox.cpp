#include "os/MessageBox.h"

#include <windows.h>

#include "os/win/AnsiPaths.h"

namespace os {
namespace {

// The installer runs "-register" and "-uninstall" as a service, in a window
// station no one sees: a box shown there would wait forever, with the run
// lock held.
bool SomeoneCanAnswer() {
  USEROBJECTFLAGS flags{};
  const HWINSTA station = ::GetProcessWindowStation();
  return station == nullptr ||
         !::GetUserObjectInformationA(station, UOI_FLAGS, &flags, sizeof flags, nullptr) ||
         (flags.dwFlags & WSF_VISIBLE) != 0;
}

}  // namespace

int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) {
  if (!SomeoneCanAnswer()) return 0;  // as when a box cannot be shown
  // Owned by the active window of this thread (the setup window when it is
  // open), so the box is modal to it; in send mode there is none.
  // Paths held in another form than the user's are shown as the user knows them.
  return ::MessageBoxW(::GetActiveWindow(), win::AsKnown(text).c_str(),
                       win::AsKnown(caption).c_str(), flags);
}

}  // namespace os
