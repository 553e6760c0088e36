#pragma once
// Writes and reads the handheld desktop's users.dat byte by byte, as the
// desktop does: for the stand-in desktop and for tests of the program's
// reader, which shares no code with this one.
#include <cstdint>
#include <string>
#include <string_view>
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

// Reads a file as File writes it, field by field. The users read whole
// before the first byte out of place: none from a file cut short inside
// its first user.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::vector<Entry> Users() {
    std::vector<Entry> users;
    unsigned count = 0, flag = 0, schema = 0, classLength = 0;
    if (!Number(2, count) || !Number(2, flag) || flag != 0xFFFF || !Number(2, schema) ||
        !Number(2, classLength) || !Skip(classLength)) {
      return users;
    }
    for (unsigned i = 0; i < count; ++i) {
      Entry user{};
      unsigned mark = 0, active = 0, index = 0, id = 0;
      std::string conduit;
      if ((i > 0 && (!Number(2, mark) || mark != 0x8001)) || !Number(4, id) || !Text(user.name) ||
          !Text(user.directory) || !Number(2, active) || !Number(2, index) ||
          !Skip(3 + 5 * index) || !Text(conduit)) {
        break;
      }
      user.id = id;
      users.push_back(user);
    }
    return users;
  }

 private:
  bool Skip(std::size_t count) {
    if (count > bytes_.size() - at_) return false;
    at_ += count;
    return true;
  }
  bool Number(std::size_t size, unsigned& value) {
    if (size > bytes_.size() - at_) return false;
    value = 0;
    for (std::size_t i = 0; i < size; ++i)
      value |= static_cast<unsigned>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += size;
    return true;
  }
  bool Text(std::string& text) {
    unsigned length = 0;
    if (!Number(1, length) || (length == 0xFF && !Number(2, length)) ||
        length > bytes_.size() - at_) {
      return false;
    }
    text.assign(bytes_.substr(at_, length));
    at_ += length;
    return true;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace users_dat
