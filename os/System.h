#pragma once
// Process-wide facts and services: environment, working folder, the
// program's own path, pauses and random numbers.
#include <string>
#include <vector>

namespace os {

// The value of an environment variable; empty when it is unset.
std::string GetEnv(const std::string& name);

std::string CurrentDir();
// False when the folder cannot be made the working folder.
bool SetCurrentDir(const std::string& dir);

// Full path of the running program file, as the system reports it.
std::string ModulePath();

// The command-line arguments after the program name, quotes removed.
std::vector<std::string> CommandLineArgs();

void SleepMs(unsigned milliseconds);

// One generator per process: seeded once from the clock, then uniform
// integers in [0, bound).
void SeedRandomFromClock();
int Random(int bound);

}  // namespace os

namespace os {

// Upper case by the rules of the user's locale and ANSI code page.
std::string UpperCase(const std::string& text);

}  // namespace os
