#pragma once
// Outside programs started with a command line.
#include <memory>
#include <string>

namespace os {

class Process {
 public:
  virtual ~Process() = default;
  // Waits at most `milliseconds` for the program to end; true once it has.
  virtual bool WaitForExit(unsigned milliseconds) = 0;
};

enum class Console { Inherit, New };

// Starts `commandLine` (program first) with the caller's environment and
// working folder, no inherited handles, the system's default error mode and
// a process group of its own. Null when the program could not be started.
std::unique_ptr<Process> StartProcess(const std::string& commandLine, Console console);

}  // namespace os
