// os/Files.h on the fake world's files and folders.
#include "os/Files.h"

#include "os/TextLines.h"
#include "tests/unit/fake/FakeWorld.h"

using fake::Current;
using fake::Guard;
using fake::WorldMutex;

namespace os {

// The path is resolved, upper-cased and made absolute against the fake current folder, so lookups
// ignore case.
bool FileExists(const std::string& path) {
  Guard lock(WorldMutex());
  return Current().HasFile(path);
}

bool DirExists(const std::string& path) {
  Guard lock(WorldMutex());
  return Current().HasDir(path);
}

// The names map keeps, for each resolved path, the spelling it was created with. An entry counts
// only while the path is still in files or dirs, because removal leaves names untouched. The first
// match in resolved-path order wins and is returned in its created case. Failing that, a
// short-name alias registered for the exact resolved pattern is used.
bool FindFirstName(const std::string& pattern, std::string& name) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  const std::string full = world.Resolve(pattern);
  const std::string dir = fake::ParentOf(full);
  const std::string wanted = fake::LastComponent(full);
  for (const auto& [path, created] : world.names) {  // every file and folder made
    if (fake::ParentOf(path) == dir && (world.files.count(path) || world.dirs.count(path)) &&
        fake::WildcardMatch(wanted.c_str(), fake::LastComponent(path).c_str())) {
      name = fake::LastComponent(created);
      return true;
    }
  }
  auto alias = world.shortNames.find(full);
  if (alias == world.shortNames.end()) return false;
  name = fake::LastComponent(alias->second);
  return true;
}

bool KnownFileName(const std::string& path, std::vector<NameCharacter>& name) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  const auto known = world.knownNames.find(world.Resolve(path));
  if (known == world.knownNames.end()) return false;
  name = known->second;
  return true;
}

// Only files are listed, never folders, and files marked system are skipped. Every match is
// returned, in resolved-path order.
std::vector<std::string> FindFileNames(const std::string& mask) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  const std::string full = world.Resolve(mask);
  const std::string dir = fake::ParentOf(full);
  const std::string pattern = fake::LastComponent(full);
  std::vector<std::string> result;
  for (const auto& [path, content] : world.files) {
    if (fake::ParentOf(path) != dir || world.system.count(path)) continue;
    if (fake::WildcardMatch(pattern.c_str(), fake::LastComponent(path).c_str())) {
      result.push_back(fake::LastComponent(world.names.at(path)));
    }
  }
  return result;
}

// The attempt is logged even when it fails. Missing, undeletable and read-only files all return
// false.
bool RemoveFile(const std::string& path) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  world.log.push_back("delete " + path);
  const std::string full = world.Resolve(path);
  if (!world.files.count(full) || world.undeletable.count(full) || world.readOnly.count(full))
    return false;
  world.files.erase(full);
  return true;
}

// The target's folder must already exist, and the existence check comes after the other refusals.
// The target's name is stored as written in to.
bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  world.log.push_back("copy " + from + " -> " + to);
  const std::string target = world.Resolve(to);
  if (!world.HasFile(from) || !world.dirs.count(fake::ParentOf(target)) ||
      world.unwritable.count(target))
    return false;
  if (failIfExists && world.files.count(target)) return false;
  world.files[target] = world.FileContent(from);
  world.names[target] = to;
  return true;
}

// No intermediate folders are made: with C:\A missing, creating C:\A\B fails.
bool CreateDir(const std::string& path) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  world.log.push_back("mkdir " + path);
  const std::string full = world.Resolve(path);
  if (world.dirs.count(full) || world.files.count(full) ||
      !world.dirs.count(fake::ParentOf(full)) || world.unwritable.count(full)) {
    return false;
  }
  world.dirs.insert(full);
  world.names[full] = path;
  return true;
}

// The current folder and any folder that still holds a file or subfolder are refused.
bool RemoveDir(const std::string& path) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  world.log.push_back("rmdir " + path);
  const std::string full = world.Resolve(path);
  if (!world.dirs.count(full) || world.Resolve(world.cwd) == full) return false;
  for (const auto& [file, content] : world.files)
    if (fake::ParentOf(file) == full) return false;
  for (const std::string& dir : world.dirs)
    if (fake::ParentOf(dir) == full) return false;
  world.dirs.erase(full);
  return true;
}

// Lines are appended to whatever the vector already holds.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  if (!world.HasFile(path)) return false;
  for (std::string& line : SplitTextLines(world.FileContent(path)))
    lines.push_back(std::move(line));
  return true;
}

// The limit is inclusive: a 10-byte file is read with maxBytes 10 but refused with 9, and bytes is
// left unchanged on refusal.
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  if (!world.HasFile(path) || world.FileContent(path).size() > maxBytes) return false;
  bytes = world.FileContent(path);
  return true;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  const std::string full = world.Resolve(path);
  if (!world.dirs.count(fake::ParentOf(full)) || world.dirs.count(full) ||
      world.unwritable.count(full))
    return false;
  world.files[full] = text;
  world.names[full] = path;
  return true;
}

}  // namespace os
