// The program's entry point: a GUI program, so Explorer starting it shows
// no console.
#include <windows.h>

#include "app/Morvane.h"
#include "os/System.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    return RunMorvane(os::CommandLineArgs());
  } catch (...) {
    return 0;  // every mode ends with exit code 0
  }
}
