// os/MessageBox.h: boxes recorded and answered from the script.
#include "os/MessageBox.h"

#include "tests/unit/fake/FakeWorld.h"

using fake::Current;
using fake::Guard;
using fake::WorldMutex;

namespace os {

// Scripted answers are used in order. Once they run out, a yes/no box answers No and any other box
// answers OK.
int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  world.messages.push_back({text, caption, flags});
  world.log.push_back("msg " + caption + ": " + text);
  if (!world.answers.empty()) {
    const int answer = world.answers.front();
    world.answers.erase(world.answers.begin());
    return answer;
  }
  return (flags & kMbYesNo) ? kIdNo : kIdOk;
}

}  // namespace os
