#pragma once
// Resource ids the setup window loads; Morvane.rc, the program's resource
// script, supplies them.

// The program's icon: the first icon resource, so Explorer, the Start menu
// and the uninstall entry show it.
#define MORVANE_ICON 1
