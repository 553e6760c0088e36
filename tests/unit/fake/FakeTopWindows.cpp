// os/TopWindows.h on the fake world's windows.
#include "os/TopWindows.h"

#include <vector>

#include "tests/unit/fake/FakeWorld.h"

using fake::Current;
using fake::Guard;
using fake::WorldMutex;

namespace os {

WindowId FindTopWindow(const std::string& title) {
  Guard lock(WorldMutex());
  for (const fake::FakeWindow& window : Current().windows)
    if (window.title == title) return window.id;
  return kNoWindow;
}

WindowId ForegroundWindow() {
  Guard lock(WorldMutex());
  return Current().foreground;
}

std::string WindowTitle(WindowId window, int maxCount) {
  Guard lock(WorldMutex());
  for (const fake::FakeWindow& w : Current().windows) {
    if (w.id == window) return w.title.substr(0, static_cast<std::size_t>(maxCount - 1));
  }
  return {};
}

void ForEachTopWindow(const std::function<bool(WindowId)>& visit) {
  std::vector<WindowId> ids;
  {
    Guard lock(WorldMutex());
    for (const fake::FakeWindow& w : Current().windows) ids.push_back(w.id);
  }
  for (WindowId id : ids)
    if (!visit(id)) return;
}

void PostEnterKey(WindowId window) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  world.enterKeys.push_back(window);
  world.log.push_back("enter " + std::to_string(window));
}

}  // namespace os
