#pragma once
// Whole files and folders as the tests see them: read and written in one
// go, listed, and scratch folders that go away with everything in them.
#include <string>
#include <vector>

namespace support {

// The file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Creates or replaces the file with `content`; throws when it cannot.
void WriteWholeFile(const std::string& path, const std::string& content);
// The same for a name the ANSI code page may not spell.
void WriteWholeFile(const std::wstring& path, const std::string& content);

bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
// The names in `dir`, sorted, without "." and "..".
std::vector<std::string> ListDir(const std::string& dir);
// The same for names the code page may not spell.
std::vector<std::wstring> ListWideDir(const std::wstring& dir);
// Removes `dir` with everything in it, read-only files too.
void RemoveTree(const std::string& dir);

// An ANSI string in the wide characters the system's wide functions take.
std::wstring Widen(const std::string& ansi);

// The folder this program was started from, where the build puts the
// programs the tests start.
std::string BuildDir();
// The folder of the programs under test (Morvane.exe, template.ixl,
// MorvaneDoc.exe): MORVANE_PRODUCT_BIN where set (the 32-bit build's,
// tested with the same stand-ins), else BuildDir().
std::string ProductDir();

// A fresh folder in TEMP named "<prefix>-<process>-<count>", removed with
// everything in it when this goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace support
