// os/Profile.h on INI files kept in the fake world's files.
#include "os/Profile.h"

#include <cstdint>
#include <optional>

#include "os/TextLines.h"
#include "tests/unit/fake/FakeWorld.h"

using fake::Current;
using fake::Guard;
using fake::WorldMutex;

namespace fake {
namespace {

// Strips spaces and tabs at both ends, so "  a b\t" gives "a b"; a string made only of them
// becomes empty.
std::string Trim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The raw value of an INI key, if present.
std::optional<std::string> IniValue(const std::string& file, const std::string& section,
                                    const std::string& key) {
  // Blank lines and lines starting with ';' are skipped, and each '[...]' line decides whether the
  // keys after it belong to the wanted section. Section and key names compare case-insensitively,
  // and the first match wins. Values are trimmed and one pair of surrounding double quotes is
  // removed, so key = "a b" yields a b.
  if (!Current().HasFile(file)) return std::nullopt;
  bool inSection = false;
  for (const std::string& raw : os::SplitTextLines(Current().FileContent(file))) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // Every header resets the flag, so a section named twice in the file is searched in both
      // places.
      inSection = Upper(line) == "[" + Upper(section) + "]";
      continue;
    }
    const std::size_t eq = line.find('=');
    if (inSection && eq != std::string::npos && Upper(Trim(line.substr(0, eq))) == Upper(key)) {
      std::string value = Trim(line.substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace
}  // namespace fake

namespace os {

// The result is cut to bufferSize - 1 characters, as a fixed buffer with a terminator would hold;
// with bufferSize 4, "hello" comes back as "hel". A missing file, section or key yields the
// fallback, cut the same way.
std::string ReadIniString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& fallback,
                          unsigned bufferSize) {
  Guard lock(WorldMutex());
  const std::string value = fake::IniValue(file, section, key).value_or(fallback);
  return value.substr(0, bufferSize - 1);
}

int ReadIniInt(const std::string& file, const std::string& section, const std::string& key,
               int fallback) {
  Guard lock(WorldMutex());
  const auto value = fake::IniValue(file, section, key);
  if (!value) return fallback;
  // Digits up to the first other character; a number too large wraps
  // around as in 32-bit arithmetic.
  std::uint32_t result = 0;
  // The fallback is used only when the key is absent; a present value gives 0 when it does not
  // start with a digit, so "-5" gives 0 and "12ab" gives 12.
  for (char c : *value) {
    if (c < '0' || c > '9') break;
    result = result * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return static_cast<int>(result);
}

bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  const std::string full = world.Resolve(file);
  // The write is refused when the parent folder is not in the world or the path is marked
  // unwritable.
  if (!world.dirs.count(fake::ParentOf(full)) || world.unwritable.count(full)) return false;
  std::vector<std::string> lines = SplitTextLines(world.FileContent(file));
  const std::string entry = key + "=" + value;
  // sectionLine is -1 while the section is unseen, the header's index once it is found, and -2
  // once an existing key line has been replaced in place.
  int sectionLine = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = fake::Trim(lines[i]);
    if (!line.empty() && line[0] == '[') {
      // The next header after the wanted section ends the search, so only the first matching
      // section is updated.
      if (sectionLine >= 0) break;
      if (fake::Upper(line) == "[" + fake::Upper(section) + "]") sectionLine = static_cast<int>(i);
      continue;
    }
    const std::size_t eq = line.find('=');
    if (sectionLine >= 0 && eq != std::string::npos &&
        fake::Upper(fake::Trim(line.substr(0, eq))) == fake::Upper(key)) {
      lines[i] = entry;
      sectionLine = -2;
      break;
    }
  }
  // Without the section, a new header and the entry are appended at the end. With the section but
  // no key, the entry goes just before the next header, or at the end if none follows: lines
  // "[A]", "x=1", "[B]" plus key y in A become "[A]", "x=1", "y=...", "[B]".
  if (sectionLine == -1) {
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  } else if (sectionLine >= 0) {
    std::size_t insertAt = static_cast<std::size_t>(sectionLine) + 1;
    while (insertAt < lines.size() && fake::Trim(lines[insertAt]).rfind('[', 0) != 0) ++insertAt;
    lines.insert(lines.begin() + static_cast<long>(insertAt), entry);
  }
  std::string text;
  // Every line, the last included, ends in CRLF, and the path as passed in becomes the file's
  // recorded name.
  for (const std::string& line : lines) text += line + "\r\n";
  world.files[full] = text;
  world.names[full] = file;
  return true;
}

}  // namespace os
