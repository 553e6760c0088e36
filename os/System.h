#pragma once
// Process-wide facts and services: environment, working folder, the
// program's own path, pauses and random numbers.
#include <string>
#include <vector>

namespace os {

// The value of an environment variable; empty when it is unset. The value
// is taken as a path or a list of paths (TEMP, PATH): one the ANSI code page
// cannot spell comes as a path to the same place that it can (see
// CommandLine), and one that has none is left out.
std::string GetEnv(const std::string& name);

std::string CurrentDir();
// False when the folder cannot be made the working folder.
bool SetCurrentDir(const std::string& dir);

// Full path of the running program file, as the system reports it.
std::string ModulePath();

// The command-line arguments after the program name, quotes removed, in the
// ANSI code page. An argument the code page cannot spell is a path (Explorer
// passes the document's in Unicode) and comes as one naming the same file
// that the code page can spell: the short (8.3) name of each folder or file
// name it lacks, or, where that would change the file's extension or the
// volume keeps no short names, a copy of the file in `copyFolder` under a
// name of its own, removed again when this goes. The program's names and
// messages still show the path as the user knows it (os/Files.h
// KnownFileName, os/MessageBox.h). A name in a double-byte code page with a
// character whose second byte is that of '\' counts as one the code page
// cannot spell: byte-wise path handling would cut it there.
class CommandLine {
 public:
  explicit CommandLine(const std::string& copyFolder);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  const std::vector<std::string>& Args() const { return args_; }

 private:
  std::vector<std::string> args_;
  std::vector<std::string> copies_;
};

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
