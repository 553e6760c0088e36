#pragma once
// The program's version, for the version resource.
#define MORVANE_VERSION_BINARY 1, 3, 0, 0
#define MORVANE_VERSION_TEXT "1.3.0.0"
