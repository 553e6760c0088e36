#include "morvanedoc/palmdoc/Database.h"

#include <algorithm>

#include "morvanedoc/palmdoc/Compress.h"
#include "morvanedoc/pdb/Container.h"

namespace morvanedoc {
namespace {

constexpr std::size_t kRecord0Size = 16;
constexpr std::size_t kBookmarkNameField = 16;
constexpr std::size_t kMaxRecords = 65535;

void Put16(std::uint8_t* at, std::size_t v) {
  at[0] = static_cast<std::uint8_t>(v >> 8);
  at[1] = static_cast<std::uint8_t>(v);
}

void Put32(std::uint8_t* at, std::size_t v) {
  Put16(at, (v >> 16) & 0xFFFF);
  Put16(at + 2, v & 0xFFFF);
}

std::vector<std::uint8_t> Record0(std::size_t textLength, std::size_t textRecords) {
  std::vector<std::uint8_t> record(kRecord0Size, 0);
  Put16(&record[0], 2);  // PalmDOC compression
  Put32(&record[4], textLength);
  Put16(&record[8], textRecords);
  Put16(&record[10], kRecordSize);
  return record;  // reading position 0
}

std::vector<std::uint8_t> BookmarkRecord(const Bookmark& bookmark) {
  std::vector<std::uint8_t> record(kBookmarkNameField + 4, 0);
  const std::size_t length = std::min(bookmark.name.size(), kBookmarkNameField - 1);
  std::copy_n(bookmark.name.begin(), length, record.begin());
  Put32(&record[kBookmarkNameField], bookmark.offset);
  return record;
}

}  // namespace

bool BuildDatabase(std::string_view name, const DocumentText& document, std::uint32_t palmTime,
                   std::vector<std::uint8_t>& database, std::string& error) {
  const std::string_view text = document.text;
  const std::size_t textRecords = (text.size() + kRecordSize - 1) / kRecordSize;
  if (textRecords > kMaxTextRecords) {
    error = "the text of " + std::to_string(text.size()) + " bytes needs " +
            std::to_string(textRecords) + " records; a database holds at most " +
            std::to_string(kMaxTextRecords);
    return false;
  }
  std::vector<std::vector<std::uint8_t>> records{Record0(text.size(), textRecords)};
  RecordCompressor compressor;
  for (std::size_t at = 0; at < text.size(); at += kRecordSize) {
    records.emplace_back();
    compressor.Compress(text.substr(at, kRecordSize), records.back());
  }
  for (const Bookmark& bookmark : document.bookmarks) {
    if (records.size() == kMaxRecords) break;
    if (bookmark.offset <= text.size()) records.push_back(BookmarkRecord(bookmark));
  }

  database = PalmDatabase(
      {.name = name, .typeCreator = "TEXtREAd", .palmTime = palmTime, .seedsUniqueIds = true},
      records);
  return true;
}

}  // namespace morvanedoc
