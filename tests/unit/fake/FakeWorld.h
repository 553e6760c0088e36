#pragma once
// What the os/ stand-ins share: the lock around the world (the watcher
// thread shares it with the test) and the world's path rules.
#include <mutex>
#include <string>

#include "tests/unit/fake/FakeOs.h"

namespace fake {

std::recursive_mutex& WorldMutex();
using Guard = std::lock_guard<std::recursive_mutex>;

// Upper case as a Windows-1251 locale has it: ASCII and Cyrillic letters.
std::string Upper(std::string text);

// The folder holding a full path ("C:\" for a file at a drive's root).
std::string ParentOf(const std::string& full);
// The name after the last '\' or ':'.
std::string LastComponent(const std::string& path);
// `text` matches `pattern`, with '*' and '?' as a file search has them.
bool WildcardMatch(const char* pattern, const char* text);

}  // namespace fake
