// Prints how long a whole send takes beside the converter alone, and how
// much CPU the program burns while it waits.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Program.h"
#include "Sandbox.h"
#include "TestFiles.h"

namespace {

constexpr int kRuns = 7;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Wall time of one run of a program to its end.
double TimeRun(const support::Sandbox& box, const std::vector<std::string>& args,
               const std::string& exe = {}) {
  const auto start = Clock::now();
  support::Program program = support::Program::Start(box, args, {}, exe);
  program.WaitForExit(INFINITE);
  return Seconds(start);
}

double CpuSeconds(HANDLE process) {
  FILETIME created, exited, kernel, user;
  ::GetProcessTimes(process, &created, &exited, &kernel, &user);
  auto toSeconds = [](FILETIME t) {
    return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           1e7;
  };
  return toSeconds(kernel) + toSeconds(user);
}

std::string ControlFile(const std::string& source, const std::string& output) {
  return "<?xml version=\"1.0\"?>\r\n<iSiloXDocument><Source><Sources><Path>" + source +
         "</Path></Sources></Source><Destination><Title>Bench</Title><Files><Path>" + output +
         "</Path></Files></Destination></iSiloXDocument>\r\n";
}

void SendBeside(const support::Sandbox& box, const std::string& converter) {
  const std::string doc =
      box.WriteDoc("page.html", "<title>Bench page</title><p>" + std::string(20000, 'x') + "</p>");
  std::vector<double> sends, alone;
  for (int i = 0; i < kRuns; ++i) sends.push_back(TimeRun(box, {doc}));
  const std::string control = box.Root() + "\\bench.ixl";
  support::WriteWholeFile(control, ControlFile(doc, box.Root() + "\\bench.pdb"));
  for (int i = 0; i < kRuns; ++i) alone.push_back(TimeRun(box, {"-Hs", "-x", control}, converter));
  const double send = Median(sends), conv = Median(alone);
  std::printf("whole send (JustCopy), median of %d:   %.3f s\n", kRuns, send);
  std::printf("converter alone, median of %d:         %.3f s\n", kRuns, conv);
  std::printf("ratio send / converter:                %.2f\n", send / conv);
}

// The stand-in converter, made slow by its hook.
void CpuWhileWaiting(const support::Sandbox& box) {
  box.WriteIni("[Options]\r\nISiloPath=" + support::BuildDir() + "\\ISiloX.exe\r\nJust copy=1\r\n");
  const std::string doc = box.WriteDoc("slow.txt", "slow");
  const auto start = Clock::now();
  support::Program program =
      support::Program::Start(box, {doc}, {{"ISILOX_STANDIN_DELAY_MS", "3000"}});
  program.WaitForExit(INFINITE);
  std::printf("send with a 3 s converter:             %.3f s wall, %.3f s CPU in Morvane.exe\n",
              Seconds(start), CpuSeconds(program.Native()));
}

}  // namespace

int main() {
  support::Sandbox box;
  const std::string converter = support::BuildDir() + "\\MorvaneDoc.exe";
  const support::Desktop desktop = support::LayOutDesktop(box);
  box.WriteIni("[Options]\r\nISiloPath=" + converter + "\r\nJust copy=1\r\n");
  SendBeside(box, converter);
  CpuWhileWaiting(box);
  ::RemoveDesktop();
  return 0;
}
