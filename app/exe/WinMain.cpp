// The program's entry point: a GUI program, so Explorer starting it shows
// no console. <windows.h> is here only for the entry point's signature;
// everything the program does goes through app/ and the plain os/ calls.
#include <windows.h>

#include "app/Morvane.h"
#include "os/System.h"
#include "paths/Paths.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    // Copies made of documents the code page cannot name go in TEMP.
    const os::CommandLine commandLine(TempDir());
    return RunMorvane(commandLine.Args());
  } catch (...) {
    return 0;  // every mode ends with exit code 0
  }
}
