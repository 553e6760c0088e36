#pragma once
// Resource ids shared by Morvane.rc and the code that loads them.

// The program's icon: the first icon resource, so Explorer, the Start menu
// and the uninstall entry show it.
#define MORVANE_ICON 1
