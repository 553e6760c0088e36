// PalmDOC: the LZ77 text compression and the "TEXt"/"REAd" Palm database
// (.pdb) that handheld document readers open. Portable C++, no <windows.h>.
// Every number in the database is big-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace palmdoc {

// Uncompressed bytes in each text record.
inline constexpr std::size_t kRecordSize = 4096;
// Seconds from the Palm epoch (1904-01-01) to the Unix epoch (1970-01-01).
inline constexpr std::uint32_t kPalmEpochOffset = 2082844800u;
// Most text records a database can hold (the record count is 16-bit, and
// record 0 is the header record).
inline constexpr std::size_t kMaxTextRecords = 65534;

// Thrown for compressed data that does not decode, and by
// BuildPalmDocDatabase for text too long for one database.
class PalmDocError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Compresses one stream with the PalmDOC scheme: 0x00 and 0x09-0x7F stand
// for themselves, 0x01-0x08 are followed by that many literal bytes,
// 0x80-0xBF start a 2-byte back-reference (distance 1-2047, length 3-10),
// 0xC0-0xFF are a space followed by the byte (b ^ 0x80). Readers decompress
// each text record alone, so compress at most kRecordSize bytes per call when
// building records. Positions are kept as 32-bit numbers: inputs up to
// 2 GiB.
std::vector<std::uint8_t> CompressPalmDoc(std::string_view text);

// Decodes a PalmDOC-compressed stream; throws PalmDocError when the data is
// truncated or a back-reference points before the start.
std::string DecompressPalmDoc(std::span<const std::uint8_t> data);

// Current time in Palm seconds (since 1904-01-01, wraps like the format).
std::uint32_t CurrentPalmTime();

// A complete PalmDOC database: 78-byte header (name truncated to 31 bytes,
// NUL-padded to 32; type "TEXt", creator "REAd"), the record list, 2 gap
// bytes, record 0 (compression 2, text length, record count, record size
// 4096, position 0) and one compressed text record per 4096 bytes of text.
// Empty text gives no text record. Throws PalmDocError for text longer than
// kMaxTextRecords * kRecordSize bytes.
std::vector<std::uint8_t> BuildPalmDocDatabase(std::string_view name, std::string_view text,
                                               std::uint32_t palmTime);
inline std::vector<std::uint8_t> BuildPalmDocDatabase(std::string_view name,
                                                      std::string_view text) {
  return BuildPalmDocDatabase(name, text, CurrentPalmTime());
}

}  // namespace palmdoc

using palmdoc::BuildPalmDocDatabase;
using palmdoc::CompressPalmDoc;
using palmdoc::DecompressPalmDoc;

struct PalmDocInfo {
  std::string name;     // database name, up to the first NUL
  std::string type;     // 4 bytes, e.g. "TEXt"
  std::string creator;  // 4 bytes, e.g. "REAd"
  int textRecords = 0;  // record count in record 0
  std::string text;     // all text records decoded, in order
};

// Validates a PalmDOC database (header, record list, record 0, every text
// record, total length) and decodes its text. Type and creator are reported,
// not required. On failure returns false with a one-line reason in error.
bool ReadPalmDocDatabase(const std::vector<std::uint8_t>& data, PalmDocInfo& info,
                         std::string& error);
