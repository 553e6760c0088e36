#pragma once
// Reading a zip archive held in memory: its central directory, and entries
// stored or deflated (inflated by zlib), each checked against its CRC.
// Nothing is written to disk. Portable C++.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvanedoc {

// The most bytes all entries read from one archive may inflate to, so that
// a small archive cannot make the program fill its memory ("zip bomb").
inline constexpr std::uint64_t kMaxInflatedTotal = 256ull << 20;  // 256 MB

struct ZipEntry {
  std::string name;          // as the archive spells it: '/' separates folders
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint16_t flags = 0;
  std::uint32_t crc = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t size = 0;
  std::uint32_t localHeaderOffset = 0;
};

// True for bytes that start as a zip archive does: with an entry's local
// header, or with the directory's end of an archive without entries.
bool LooksLikeZip(std::string_view bytes);

// True when `bytes` are a zip archive whose directory lists an entry of
// exactly this name; no entry is read.
bool ZipHolds(std::string_view bytes, std::string_view name);

class ZipArchive {
 public:
  // `bytes` must outlive the archive. `maxInflated` caps the bytes all
  // Read calls together may produce.
  explicit ZipArchive(std::string_view bytes, std::uint64_t maxInflated = kMaxInflatedTotal)
      : bytes_(bytes), cap_(maxInflated), budget_(maxInflated) {}

  // Reads the central directory. False, with a reason, for anything that
  // is not a whole zip archive (truncated, corrupt, split, zip64).
  bool Open(std::string& error);

  const std::vector<ZipEntry>& Entries() const { return entries_; }
  // The entry of exactly this name; nullptr if none.
  const ZipEntry* Find(std::string_view name) const;

  // The entry's bytes. False, with a reason, for an encrypted entry, an
  // unknown method, corrupt data, a wrong size or CRC, or when the entry
  // would take the archive past its inflated-size cap.
  bool Read(const ZipEntry& entry, std::string& out, std::string& error);

 private:
  bool DataStart(const ZipEntry& entry, std::size_t& start, std::string& error) const;

  std::string_view bytes_;
  std::uint64_t cap_;
  std::uint64_t budget_;  // what the cap still allows
  std::vector<ZipEntry> entries_;
};

}  // namespace morvanedoc
