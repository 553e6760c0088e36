#pragma once
// The Palm database both writers' documents travel in: a 78-byte header,
// the record list and the records. Portable C++; numbers big-endian.
#include <cstdint>
#include <string_view>
#include <vector>

namespace morvanedoc {

struct DatabaseHeader {
  std::string_view name;         // cut to 31 bytes, NUL-padded to 32
  std::string_view typeCreator;  // 8 bytes: the type, then the creator
  std::uint8_t version = 0;
  std::uint32_t palmTime = 0;   // creation and modification
  bool seedsUniqueIds = false;  // the seed for new records' ids: the record count
};

// The database of `records`: the header, the record list (8 bytes a
// record: its offset, attributes 0 and its index as unique id), 2 gap
// bytes, then the records in order.
std::vector<std::uint8_t> PalmDatabase(const DatabaseHeader& header,
                                       const std::vector<std::vector<std::uint8_t>>& records);

}  // namespace morvanedoc
