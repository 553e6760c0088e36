#pragma once
// Reads PalmDOC databases back: the decoder the tests, the demo and
// pdbinfo check MorvaneDoc's output with. It shares no code with the
// writer, so that a fault in one is not mirrored in the other. Portable C++.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pdbreader {

struct Bookmark {
  std::string name;
  std::uint32_t offset = 0;
};

struct Database {
  std::string name;     // up to the first NUL
  std::string type;     // 4 bytes, such as "TEXt"
  std::string creator;  // 4 bytes, such as "REAd"
  std::uint32_t created = 0, modified = 0;
  int textRecords = 0;  // as record 0 names them
  std::string text;     // every text record decoded, in order
  std::vector<Bookmark> bookmarks;
};

// One record in PalmDOC compression decoded; nothing when the data stops
// inside a code or a back-reference reaches before the record's start.
std::optional<std::string> DecompressRecord(std::span<const std::uint8_t> data);

// Checks a whole database and decodes it: the header, the record list
// (offsets rising, inside the file), record 0 (compression 1 or 2, record
// size 4096), text records of exactly 4096 bytes but the last, the text
// length, and after the text records nothing but 20-byte bookmark records
// (a NUL-terminated name in 16 bytes, an offset inside the text). Type and
// creator are reported, not required. False with a one-line reason.
bool ReadDatabase(std::span<const std::uint8_t> file, Database& database, std::string& error);

}  // namespace pdbreader
