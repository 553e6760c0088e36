// os/Process.h: programs started by the world's scripts.
#include "os/Process.h"

#include <optional>

#include "tests/unit/fake/FakeWorld.h"

using fake::Current;
using fake::Guard;
using fake::WorldMutex;

namespace fake {
namespace {

class FakeProcess final : public os::Process {
 public:
  explicit FakeProcess(ProgramScript script) : script_(std::move(script)) {}
  // Each call adds the requested wait to the world's sleptMs, counts one poll and runs onPoll.
  // Once the poll count reaches pollsUntilExit, onExit runs once and exit is reported; with
  // pollsUntilExit 3, the first two calls return false and the third true. Later calls return true
  // at once, without sleeping or calling the script again.
  bool WaitForExit(unsigned milliseconds) override {
    if (ended_) return true;
    {
      // The lock covers only the sleep bookkeeping; the script callbacks below run outside it.
      Guard lock(WorldMutex());
      Current().sleptMs += milliseconds;
    }
    ++polls_;
    if (script_.onPoll) script_.onPoll();
    if (polls_ < script_.pollsUntilExit) return false;
    ended_ = true;
    if (script_.onExit) script_.onExit();
    return true;
  }

 private:
  ProgramScript script_;
  int polls_ = 0;
  bool ended_ = false;
};

}  // namespace
}  // namespace fake

namespace os {

// The command line is recorded before the script is looked up, so a program that cannot start
// still leaves a trace. Null comes back when no programs function is set, it yields no script, or
// starts is false; otherwise onStart runs outside the world lock before the process is returned.
std::unique_ptr<Process> StartProcess(const std::string& commandLine, Console console) {
  std::optional<fake::ProgramScript> script;
  {
    Guard lock(WorldMutex());
    Current().commandLines.push_back(commandLine);
    Current().log.push_back(
        std::string(console == Console::New ? "start (new console) " : "start ") + commandLine);
    if (Current().programs) script = Current().programs(commandLine);
  }
  if (!script || !script->starts) return nullptr;
  if (script->onStart) script->onStart();
  return std::make_unique<fake::FakeProcess>(std::move(*script));
}

}  // namespace os
