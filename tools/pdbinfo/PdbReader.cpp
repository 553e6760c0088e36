#include "tools/pdbinfo/PdbReader.h"

#include <algorithm>

namespace pdbreader {
namespace {

constexpr std::size_t kFullRecord = 4096;
constexpr std::size_t kBookmarkSize = 20;

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < width; ++k) value = (value << 8) | bytes[at + k];
  return value;
}

std::string Fixed(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + width));
}

// The bytes of every record, from the record list.
bool SplitRecords(std::span<const std::uint8_t> file,
                  std::vector<std::span<const std::uint8_t>>& records, std::string& error) {
  const std::size_t count = BigEndian(file, 76, 2);
  const std::size_t listEnd = 78 + 8 * count;
  if (count == 0 || listEnd > file.size()) {
    error = "the record list of " + std::to_string(count) + " entries does not fit the file";
    return false;
  }
  std::size_t previous = listEnd;
  for (std::size_t r = 0; r < count; ++r) {
    const std::size_t start = BigEndian(file, 78 + 8 * r, 4);
    const std::size_t end = r + 1 < count ? BigEndian(file, 78 + 8 * (r + 1), 4) : file.size();
    if (start < previous || end < start || end > file.size()) {
      error =
          "record " + std::to_string(r) + " lies outside the file or before the record before it";
      return false;
    }
    records.push_back(file.subspan(start, end - start));
    previous = start;
  }
  return true;
}

bool ReadText(const std::vector<std::span<const std::uint8_t>>& records, Database& database,
              std::string& error) {
  const auto header = records[0];
  if (header.size() < 16) {
    error = "record 0 has " + std::to_string(header.size()) + " bytes, fewer than 16";
    return false;
  }
  const std::uint32_t compression = BigEndian(header, 0, 2);
  const std::uint32_t length = BigEndian(header, 4, 4);
  const std::size_t count = BigEndian(header, 8, 2);
  if ((compression != 1 && compression != 2) || BigEndian(header, 10, 2) != kFullRecord ||
      count >= records.size()) {
    error = "record 0 is not a PalmDOC header (compression " + std::to_string(compression) + ", " +
            std::to_string(count) + " text records of " + std::to_string(records.size() - 1) + ")";
    return false;
  }
  database.textRecords = static_cast<int>(count);
  for (std::size_t r = 1; r <= count; ++r) {
    const auto decoded = compression == 2
                             ? DecompressRecord(records[r])
                             : std::optional<std::string>(Fixed(records[r], 0, records[r].size()));
    if (!decoded || decoded->size() > kFullRecord ||
        (r < count && decoded->size() != kFullRecord)) {
      error = "text record " + std::to_string(r) + " does not decode to " +
              (r < count ? "4096" : "1-4096") + " bytes";
      return false;
    }
    database.text += *decoded;
  }
  if (database.text.size() != length) {
    error = "the text records hold " + std::to_string(database.text.size()) +
            " bytes, record 0 says " + std::to_string(length);
    return false;
  }
  return true;
}

bool ReadBookmarks(const std::vector<std::span<const std::uint8_t>>& records, Database& database,
                   std::string& error) {
  for (std::size_t r = static_cast<std::size_t>(database.textRecords) + 1; r < records.size();
       ++r) {
    const auto record = records[r];
    const auto nul =
        std::find(record.begin(), record.begin() + std::min<std::size_t>(16, record.size()), 0);
    const std::uint32_t offset = record.size() == kBookmarkSize ? BigEndian(record, 16, 4) : 0;
    if (record.size() != kBookmarkSize || nul == record.begin() + 16 ||
        offset > database.text.size()) {
      error = "record " + std::to_string(r) + " after the text is not a bookmark";
      return false;
    }
    database.bookmarks.push_back({std::string(record.begin(), nul), offset});
  }
  return true;
}

}  // namespace

std::optional<std::string> DecompressRecord(std::span<const std::uint8_t> data) {
  std::string out;
  for (std::size_t i = 0; i < data.size();) {
    const std::uint8_t code = data[i++];
    if (code == 0 || (code >= 0x09 && code <= 0x7F)) {
      out.push_back(static_cast<char>(code));
    } else if (code <= 0x08) {
      if (i + code > data.size()) return std::nullopt;
      for (std::uint8_t k = 0; k < code; ++k) out.push_back(static_cast<char>(data[i++]));
    } else if (code >= 0xC0) {
      out += ' ';
      out += static_cast<char>(code & 0x7F);
    } else {
      if (i >= data.size()) return std::nullopt;
      const std::uint32_t pair = ((code & 0x3Fu) << 8) | data[i++];
      const std::size_t back = pair >> 3, count = (pair & 7u) + 3;
      if (back == 0 || back > out.size()) return std::nullopt;
      for (std::size_t k = 0; k < count; ++k) out.push_back(out[out.size() - back]);
    }
  }
  return out;
}

bool ReadDatabase(std::span<const std::uint8_t> file, Database& database, std::string& error) {
  database = Database{};
  if (file.size() < 78) {
    error = "a file of " + std::to_string(file.size()) + " bytes is shorter than a database header";
    return false;
  }
  const auto nameEnd = std::find(file.begin(), file.begin() + 32, 0);
  if (nameEnd == file.begin() + 32) {
    error = "the database name has no NUL in its 32 bytes";
    return false;
  }
  database.name.assign(file.begin(), nameEnd);
  database.created = BigEndian(file, 36, 4);
  database.modified = BigEndian(file, 40, 4);
  database.type = Fixed(file, 60, 4);
  database.creator = Fixed(file, 64, 4);
  std::vector<std::span<const std::uint8_t>> records;
  return SplitRecords(file, records, error) && ReadText(records, database, error) &&
         ReadBookmarks(records, database, error);
}

}  // namespace pdbreader
