#include "setup/Form1.h"

#include "setup/ShellVerbs.h"

// The setup window itself is not built yet: opening it only registers the
// Explorer entries.
void RunSetupWindow() { RegisterShellVerbs(); }
