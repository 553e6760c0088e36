// The document converter's entry point: a GUI program that opens no window,
// so that a converter started by Morvane shows no console.
#include <windows.h>

#include <exception>

#include "morvanedoc/win/MorvaneDocIo.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  morvanedoc::Io& io = morvanedoc::SystemIo();
  try {
    return morvanedoc::RunConverter(morvanedoc::CommandLineArgsUtf8(), io);
  } catch (const std::exception& e) {
    io.ReportError(std::string("stopped: ") + e.what());
  } catch (...) {
    io.ReportError("stopped by an unknown failure");
  }
  return morvanedoc::kExitNotWritten;
}
