#pragma once

// Shows the setup window as the program's main window and runs its message
// loop until it is closed.
void RunSetupWindow();
