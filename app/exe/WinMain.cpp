// The program's entry point: a GUI program, so Explorer starting it shows
// no console. <windows.h> is here only for the entry point's signature;
// everything the program does goes through app/ and the plain os/ calls.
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
