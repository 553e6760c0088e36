// os/Registry.h on the fake world's registry.
#include "os/Registry.h"

#include "tests/unit/fake/FakeWorld.h"

using fake::Current;
using fake::Guard;
using fake::WorldMutex;

namespace fake {
namespace {

// A leading backslash is dropped, the root prefix added and everything upper-cased, so ClassesRoot
// with "\Software\X" gives "HKCR\SOFTWARE\X".
std::string RegPath(os::RegRoot root, const std::string& key) {
  const std::string relative = !key.empty() && key[0] == '\\' ? key.substr(1) : key;
  return Upper((root == os::RegRoot::ClassesRoot ? "HKCR\\" : "HKCU\\") + relative);
}

// Writing fails in a read-only key and everywhere below it.
bool KeyIsReadOnly(const std::string& path) {
  // Walks up through each parent by cutting at the last backslash, for example HKCU\A\B, then
  // HKCU\A, then HKCU, stopping once nothing is left.
  for (std::string k = path; !k.empty();
       k = k.substr(0, k.rfind('\\') == std::string::npos ? 0 : k.rfind('\\'))) {
    if (Current().readOnlyKeys.count(k)) return true;
  }
  return false;
}

}  // namespace
}  // namespace fake

namespace os {

// On a miss, value is left untouched and false is returned.
bool ReadRegString(RegRoot root, const std::string& key, const std::string& valueName,
                   std::string& value) {
  Guard lock(WorldMutex());
  const auto data = Current().Reg(fake::RegPath(root, key), valueName);
  if (!data) return false;
  value = *data;
  return true;
}

bool ReadRegDword(RegRoot root, const std::string& key, const std::string& valueName,
                  std::uint32_t& value) {
  Guard lock(WorldMutex());
  const auto data = Current().Dword(fake::RegPath(root, key), valueName);
  if (!data) return false;
  value = *data;
  return true;
}

bool WriteRegString(RegRoot root, const std::string& key, const std::string& valueName,
                    const std::string& value) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  const std::string path = fake::RegPath(root, key);
  // The attempt is logged before the read-only check, so refused writes also appear in the log.
  world.log.push_back("regwrite " + path);
  if (fake::KeyIsReadOnly(path)) return false;
  // Value names are stored upper-cased, so names differing only in case share one entry.
  world.registry[path][fake::Upper(valueName)] = value;
  return true;
}

bool WriteRegDword(RegRoot root, const std::string& key, const std::string& valueName,
                   std::uint32_t value) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  const std::string path = fake::RegPath(root, key);
  world.log.push_back("regwrite " + path);
  if (fake::KeyIsReadOnly(path)) return false;
  world.SetDword(path, valueName, value);
  return true;
}

bool DeleteRegTree(RegRoot root, const std::string& key) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  const std::string path = fake::RegPath(root, key);
  world.log.push_back("regdelete " + path);
  bool found = false;
  for (auto it = world.registry.begin(); it != world.registry.end();) {
    // Matching on a following backslash keeps HKCU\AB from being taken as a child of HKCU\A.
    if (it->first == path || it->first.rfind(path + "\\", 0) == 0) {
      // DWORD values are erased only for keys present in the string map, and the result tells
      // whether any such key was found.
      world.dwords.erase(it->first);
      it = world.registry.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  return found;
}

}  // namespace os
