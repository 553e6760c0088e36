#include "morvanedoc/pdb/Container.h"

#include <algorithm>
#include <cstddef>

namespace morvanedoc {
namespace {

constexpr std::size_t kHeaderSize = 78;
constexpr std::size_t kNameField = 32;
constexpr std::size_t kRecordEntrySize = 8;
constexpr std::size_t kGapSize = 2;

void Put16(std::uint8_t* at, std::size_t v) {
  at[0] = static_cast<std::uint8_t>(v >> 8);
  at[1] = static_cast<std::uint8_t>(v);
}

void Put32(std::uint8_t* at, std::size_t v) {
  Put16(at, (v >> 16) & 0xFFFF);
  Put16(at + 2, v & 0xFFFF);
}

}  // namespace

std::vector<std::uint8_t> PalmDatabase(const DatabaseHeader& header,
                                       const std::vector<std::vector<std::uint8_t>>& records) {
  std::vector<std::uint8_t> database(kHeaderSize + kRecordEntrySize * records.size() + kGapSize, 0);
  const std::string_view name = header.name.substr(0, kNameField - 1);
  std::copy(name.begin(), name.end(), database.begin());
  database[35] = header.version;
  Put32(&database[36], header.palmTime);  // creation
  Put32(&database[40], header.palmTime);  // modification
  std::copy_n(header.typeCreator.begin(), std::min<std::size_t>(header.typeCreator.size(), 8),
              database.begin() + 60);
  if (header.seedsUniqueIds) Put32(&database[68], records.size());
  Put16(&database[76], records.size());
  std::size_t offset = database.size();
  for (std::size_t r = 0; r < records.size(); ++r) {
    std::uint8_t* entry = &database[kHeaderSize + kRecordEntrySize * r];
    Put32(entry, offset);
    Put32(entry + 4, r);  // attributes 0, then the 24-bit unique id
    offset += records[r].size();
  }
  database.reserve(offset);
  for (const auto& record : records) database.insert(database.end(), record.begin(), record.end());
  return database;
}

}  // namespace morvanedoc
