#pragma once
// Writes the handheld desktop's users.dat byte by byte, as the desktop does:
// for the stand-in desktop and for tests of the program's reader.
#include <cstdint>
#include <string>
#include <vector>

namespace users_dat {

inline std::string U16(unsigned value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
inline std::string U32(std::uint32_t value) { return U16(value & 0xFFFF) + U16(value >> 16); }
inline std::string Text(const std::string& text) {
  if (text.size() < 0xFF) return static_cast<char>(text.size()) + text;
  return "\xFF" + U16(static_cast<unsigned>(text.size())) + text;
}

struct Entry {
  std::uint32_t id;
  std::string name;
  std::string directory;
};

// The header with its class entry, then each user with some settings of a
// length that differs from user to user after it.
inline std::string File(const std::vector<Entry>& users) {
  std::string bytes =
      U16(static_cast<unsigned>(users.size())) + U16(0xFFFF) + U16(1) + U16(5) + "CUser";
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (i > 0) bytes += U16(0x8001);
    bytes += U32(users[i].id) + Text(users[i].name) + Text(users[i].directory) + U16(1);
    bytes += U16(static_cast<unsigned>(i)) + std::string(3 + 5 * i, 'c') + Text("conduit");
  }
  return bytes;
}

}  // namespace users_dat
