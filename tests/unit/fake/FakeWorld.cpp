// The fake world itself: its lock, its path rules and the helpers that
// build and inspect it.
#include "tests/unit/fake/FakeWorld.h"

#include <algorithm>

namespace fake {
namespace {

World* world = new World;

char UpperChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0xE0) return static_cast<char>(u - 32);
  if (u == 0xB8) return static_cast<char>(0xA8);
  return c;
}

}  // namespace

std::recursive_mutex& WorldMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

World& Current() { return *world; }

void Reset() {
  Guard lock(WorldMutex());
  delete world;
  world = new World;
}

std::string Upper(std::string text) {
  for (char& c : text) c = UpperChar(c);
  return text;
}

std::string ParentOf(const std::string& full) {
  const std::size_t cut = full.rfind('\\');
  if (cut == std::string::npos) return {};
  if (cut == 2 && full[1] == ':') return full.substr(0, 3);
  return full.substr(0, cut);
}

std::string LastComponent(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool WildcardMatch(const char* pattern, const char* text) {
  if (*pattern == '\0') return *text == '\0';
  if (*pattern == '*')
    return WildcardMatch(pattern + 1, text) || (*text && WildcardMatch(pattern, text + 1));
  if (*text == '\0') return false;
  return (*pattern == '?' || *pattern == *text) && WildcardMatch(pattern + 1, text + 1);
}

// The full path with backslashes, in the case given.
std::string World::Normalize(const std::string& path) const {
  std::string p = path;
  std::replace(p.begin(), p.end(), '/', '\\');
  const bool absolute = (p.size() >= 2 && p[1] == ':') || p.rfind("\\\\", 0) == 0;
  if (!absolute) p = (cwd.back() == '\\' ? cwd : cwd + "\\") + p;
  if (p.size() > 3 && p.back() == '\\') p.pop_back();
  return p;
}

std::string World::Resolve(const std::string& path) const { return Upper(Normalize(path)); }

void World::AddDir(const std::string& path) {
  Guard lock(WorldMutex());
  const std::string original = Normalize(path);
  for (std::string full = Upper(original); !full.empty() && !dirs.count(full);
       full = ParentOf(full)) {
    dirs.insert(full);
    names[full] = original.substr(0, full.size());
    if (full.size() <= 3) break;
  }
}

void World::AddFile(const std::string& path, const std::string& content) {
  Guard lock(WorldMutex());
  const std::string full = Resolve(path);
  AddDir(ParentOf(Normalize(path)));
  files[full] = content;
  names[full] = path;
}

bool World::HasFile(const std::string& path) const { return files.count(Resolve(path)) > 0; }
bool World::HasDir(const std::string& path) const { return dirs.count(Resolve(path)) > 0; }

std::string World::FileContent(const std::string& path) const {
  auto it = files.find(Resolve(path));
  return it == files.end() ? std::string() : it->second;
}

std::vector<std::string> World::FilesIn(const std::string& dir) const {
  const std::string full = Resolve(dir);
  std::vector<std::string> result;
  for (const auto& [path, content] : files) {
    if (ParentOf(path) == full) result.push_back(LastComponent(names.at(path)));
  }
  return result;
}

void World::SetReg(const std::string& key, const std::string& value, const std::string& data) {
  registry[Upper(key)][Upper(value)] = data;
}

std::optional<std::string> World::Reg(const std::string& key, const std::string& value) const {
  auto k = registry.find(Upper(key));
  if (k == registry.end()) return std::nullopt;
  auto v = k->second.find(Upper(value));
  if (v == k->second.end()) return std::nullopt;
  return v->second;
}

void World::SetDword(const std::string& key, const std::string& value, std::uint32_t data) {
  registry[Upper(key)];
  dwords[Upper(key)][Upper(value)] = data;
}

std::optional<std::uint32_t> World::Dword(const std::string& key, const std::string& value) const {
  auto k = dwords.find(Upper(key));
  if (k == dwords.end()) return std::nullopt;
  auto v = k->second.find(Upper(value));
  if (v == k->second.end()) return std::nullopt;
  return v->second;
}

// A key exists once it, or any key below it, was made.
bool World::HasKey(const std::string& key) const {
  const std::string upper = Upper(key);
  for (const auto& entry : registry) {
    if (entry.first == upper || entry.first.rfind(upper + "\\", 0) == 0) return true;
  }
  return false;
}

}  // namespace fake
