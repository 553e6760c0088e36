#include "morvanedoc/zip/Archive.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace morvanedoc {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kMaxComment = 0xFFFF;
constexpr std::uint16_t kEncryptedFlag = 1;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

std::uint16_t U16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}
std::uint32_t U32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(U16(bytes, at)) | static_cast<std::uint32_t>(U16(bytes, at + 2))
                                                          << 16;
}

// The end-of-central-directory record, searched backwards past a comment.
bool FindEnd(std::string_view bytes, std::size_t& end) {
  if (bytes.size() < kEndSize) return false;
  const std::size_t lowest =
      bytes.size() - kEndSize - std::min(bytes.size() - kEndSize, kMaxComment);
  for (std::size_t at = bytes.size() - kEndSize + 1; at-- > lowest;) {
    if (U32(bytes, at) == kEndSignature && at + kEndSize + U16(bytes, at + 20) == bytes.size()) {
      end = at;
      return true;
    }
  }
  return false;
}

std::uint32_t Crc(std::string_view data) {
  uLong crc = crc32(0, Z_NULL, 0);
  // zlib takes at most a uInt at a time.
  for (std::size_t at = 0; at < data.size();) {
    const std::size_t chunk = std::min<std::size_t>(data.size() - at, 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data() + at), static_cast<uInt>(chunk));
    at += chunk;
  }
  return static_cast<std::uint32_t>(crc);
}

// Raw deflate data into exactly `out.size()` bytes: data that ends early,
// runs longer or is malformed fails.
bool Inflate(std::string_view in, std::string& out) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream.avail_in = static_cast<uInt>(in.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int result = inflate(&stream, Z_FINISH);
  // A stream that fills the buffer exactly may still owe its end marker;
  // one that is longer than it said writes to the spare byte.
  if (result == Z_BUF_ERROR && stream.avail_out == 0) {
    unsigned char spare = 0;
    stream.next_out = &spare;
    stream.avail_out = 1;
    result = inflate(&stream, Z_FINISH);
  }
  const bool whole = result == Z_STREAM_END && stream.total_out == out.size();
  inflateEnd(&stream);
  return whole;
}

}  // namespace

bool LooksLikeZip(std::string_view bytes) {
  return bytes.size() >= 4 && (U32(bytes, 0) == kLocalSignature || U32(bytes, 0) == kEndSignature);
}

bool ZipHolds(std::string_view bytes, std::string_view name) {
  ZipArchive zip(bytes);
  std::string error;
  return zip.Open(error) && zip.Find(name) != nullptr;
}

bool ZipArchive::Open(std::string& error) {
  entries_.clear();
  std::size_t end = 0;
  if (!FindEnd(bytes_, end)) {
    error = "it is not a zip archive, or it is cut short";
    return false;
  }
  const std::uint16_t count = U16(bytes_, end + 10);
  const std::uint32_t directorySize = U32(bytes_, end + 12);
  const std::uint32_t directoryOffset = U32(bytes_, end + 16);
  if (U16(bytes_, end + 4) != 0 || U16(bytes_, end + 6) != 0 || U16(bytes_, end + 8) != count) {
    error = "the zip archive is split into parts";
    return false;
  }
  if (directoryOffset == 0xFFFFFFFF || count == 0xFFFF) {
    error = "the zip archive is in the zip64 form, which is not read";
    return false;
  }
  if (directoryOffset > end || directorySize > end - directoryOffset) {
    error = "the zip archive's directory is damaged";
    return false;
  }
  std::size_t at = directoryOffset;
  const std::size_t directoryEnd = directoryOffset + directorySize;
  for (std::uint16_t i = 0; i < count; ++i) {
    if (directoryEnd - at < kCentralSize || U32(bytes_, at) != kCentralSignature) {
      error = "the zip archive's directory is damaged";
      return false;
    }
    ZipEntry entry;
    entry.flags = U16(bytes_, at + 8);
    entry.method = U16(bytes_, at + 10);
    entry.crc = U32(bytes_, at + 16);
    entry.compressedSize = U32(bytes_, at + 20);
    entry.size = U32(bytes_, at + 24);
    const std::size_t nameLength = U16(bytes_, at + 28);
    const std::size_t extraLength = U16(bytes_, at + 30);
    const std::size_t commentLength = U16(bytes_, at + 32);
    entry.localHeaderOffset = U32(bytes_, at + 42);
    const std::size_t recordLength = kCentralSize + nameLength + extraLength + commentLength;
    if (directoryEnd - at < recordLength) {
      error = "the zip archive's directory is damaged";
      return false;
    }
    entry.name = bytes_.substr(at + kCentralSize, nameLength);
    entries_.push_back(std::move(entry));
    at += recordLength;
  }
  return true;
}

const ZipEntry* ZipArchive::Find(std::string_view name) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const ZipEntry& entry) { return entry.name == name; });
  return found == entries_.end() ? nullptr : &*found;
}

bool ZipArchive::DataStart(const ZipEntry& entry, std::size_t& start, std::string& error) const {
  const std::size_t local = entry.localHeaderOffset;
  if (local > bytes_.size() || bytes_.size() - local < kLocalSize ||
      U32(bytes_, local) != kLocalSignature) {
    error = "the zip entry \"" + entry.name + "\" is damaged";
    return false;
  }
  start = local + kLocalSize + U16(bytes_, local + 26) + U16(bytes_, local + 28);
  if (start > bytes_.size() || bytes_.size() - start < entry.compressedSize) {
    error = "the zip entry \"" + entry.name + "\" is cut short";
    return false;
  }
  return true;
}

bool ZipArchive::Read(const ZipEntry& entry, std::string& out, std::string& error) {
  out.clear();
  if (entry.flags & kEncryptedFlag) {
    error = "the zip entry \"" + entry.name + "\" is encrypted";
    return false;
  }
  if (entry.method != kStored && entry.method != kDeflated) {
    error = "the zip entry \"" + entry.name + "\" is compressed in an unknown way";
    return false;
  }
  if (entry.size > budget_) {
    error = "the zip archive inflates to more than " + std::to_string(cap_ >> 20) + " MB";
    return false;
  }
  std::size_t start = 0;
  if (!DataStart(entry, start, error)) return false;
  const std::string_view data = bytes_.substr(start, entry.compressedSize);
  bool whole = false;
  if (entry.method == kStored) {
    whole = data.size() == entry.size;
    if (whole) out.assign(data);
  } else {
    out.resize(entry.size);
    whole = Inflate(data, out);
  }
  if (!whole || Crc(out) != entry.crc) {
    out.clear();
    error = "the zip entry \"" + entry.name + "\" is damaged";
    return false;
  }
  budget_ -= entry.size;
  return true;
}

}  // namespace morvanedoc
