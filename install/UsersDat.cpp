#include "install/UsersDat.h"

// Layout (little-endian; a string is a length byte, or 0xFF and a 16-bit
// length, followed by that many ANSI bytes):
//   u16 user count
//   u16 0xFFFF, u16 schema, u16 class name length, class name ("CUser")
//   first user:   u32 id, string name, string directory, u16 active, more...
//   later users:  u16 0x8001, then as the first
// What follows a user's directory varies between versions, so the next user
// is found by searching for its 0x8001 mark.

namespace {

constexpr std::uint16_t kClassFollows = 0xFFFF;
constexpr std::uint16_t kNextUserMark = 0x8001;
constexpr unsigned char kLongString = 0xFF;

// Reads forward through the bytes; every read checks that the bytes are there.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  bool Skip(std::size_t count) {
    if (count > bytes_.size() - pos_) return false;
    pos_ += count;
    return true;
  }
  bool U8(unsigned& value) { return Number(1, value); }
  bool U16(unsigned& value) { return Number(2, value); }
  bool U32(std::uint32_t& value) {
    unsigned low = 0, high = 0;
    if (!U16(low) || !U16(high)) return false;
    value = static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16);
    return true;
  }
  bool Text(std::string& text) {
    unsigned length = 0;
    if (!U8(length)) return false;
    if (length == kLongString && !U16(length)) return false;
    if (length > bytes_.size() - pos_) return false;
    text.assign(bytes_.substr(pos_, length));
    pos_ += length;
    return true;
  }
  // Moves just past the next occurrence of the 16-bit mark.
  bool SkipPast(std::uint16_t mark) {
    const char pattern[2] = {static_cast<char>(mark & 0xFF), static_cast<char>(mark >> 8)};
    const std::size_t found = bytes_.find(std::string_view(pattern, 2), pos_);
    if (found == std::string_view::npos) return false;
    pos_ = found + 2;
    return true;
  }

 private:
  bool Number(std::size_t size, unsigned& value) {
    if (size > bytes_.size() - pos_) return false;
    value = 0;
    for (std::size_t i = size; i-- > 0;) {
      value = (value << 8) | static_cast<unsigned char>(bytes_[pos_ + i]);
    }
    pos_ += size;
    return true;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

bool SkipClassEntry(ByteReader& in) {
  unsigned flag = 0, schema = 0, nameLength = 0;
  return in.U16(flag) && flag == kClassFollows && in.U16(schema) && in.U16(nameLength) &&
         in.Skip(nameLength);
}

}  // namespace

std::vector<HotSyncUser> ReadUsersDat(std::string_view bytes) {
  ByteReader in(bytes);
  std::vector<HotSyncUser> users;
  unsigned count = 0;
  if (!in.U16(count) || !SkipClassEntry(in)) return users;
  for (unsigned i = 0; i < count; ++i) {
    if (i > 0 && !in.SkipPast(kNextUserMark)) break;
    HotSyncUser user;
    if (!in.U32(user.id) || !in.Text(user.name) || !in.Text(user.directory)) break;
    users.push_back(std::move(user));
  }
  return users;
}
