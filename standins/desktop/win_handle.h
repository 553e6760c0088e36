#pragma once
// The desktop stand-ins share the program's move-only handle owners.
#include "os/win/Handle.h"

using UniqueFile = os::win::FileHandle;
using UniqueKernelHandle = os::win::Handle;
using UniqueRegKey = os::win::KeyHandle;
using UniqueFind = os::win::FindHandle;
