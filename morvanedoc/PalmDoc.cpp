/*
 * Compresses and restores PalmDoc text, and writes and reads PalmDoc databases.
 * BuildPalmDocDatabase cuts the text into kRecordSize pieces and compresses each with
 * CompressPalmDoc. It lays out, in order, the 78-byte header, one 8-byte entry per record, two
 * zero bytes, then the records, with a 16-byte record 0 describing the text first.
 * ReadPalmDocDatabase checks the same layout and restores each text record with DecompressPalmDoc,
 * turning a thrown PalmDocError into its error string. Every multi-byte field is big-endian,
 * written and read through Put16/Put32 and Get16/Get32.
 */
#include "morvanedoc/PalmDoc.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace palmdoc {
namespace {

// A match is 3 to 10 bytes long, stored in 3 bits as length minus 3 (0 to 7).
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 10;
// The distance has 11 bits in the code word, so 2047 is the farthest back a match can start.
constexpr std::ptrdiff_t kMaxDistance = 2047;
// Ring of chain links: a candidate more than kMaxDistance back is never
// followed, so 2048 slots are enough.
constexpr std::size_t kWindowSlots = 2048;
// 14 bits give 16384 chain heads.
constexpr unsigned kHashBits = 14;
// Bounds the work per position; the greedy search stops early on a
// longest-possible match anyway.
constexpr int kMaxChain = 64;

constexpr std::size_t kHeaderSize = 78;
// Each record entry is a 4-byte offset, 1 attribute byte and a 3-byte unique id.
constexpr std::size_t kRecordEntrySize = 8;
constexpr std::size_t kRecord0Size = 16;

// 0x01 to 0x08 are literal run counts and 0x80 and up are code bytes, so such bytes can travel
// only inside a literal run; 0x00 and 0x09 to 0x7F stand for themselves.
bool NeedsEscape(std::uint8_t b) { return (b >= 0x01 && b <= 0x08) || b >= 0x80; }

// The top kHashBits of the product pick one of the chain heads for these three bytes.
std::uint32_t Hash3(const std::uint8_t* p) {
  const std::uint32_t v = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  return (v * 2654435761u) >> (32 - kHashBits);
}

// The caller must already have sized `out` past at + 1; Put32 likewise past at + 3.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v >> 8);
  out[at + 1] = static_cast<std::uint8_t>(v);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v >> 24);
  out[at + 1] = static_cast<std::uint8_t>(v >> 16);
  out[at + 2] = static_cast<std::uint8_t>(v >> 8);
  out[at + 3] = static_cast<std::uint8_t>(v);
}

// No bounds check: callers make sure the bytes exist.
std::uint32_t Get16(const std::vector<std::uint8_t>& in, std::size_t at) {
  return (std::uint32_t{in[at]} << 8) | in[at + 1];
}

std::uint32_t Get32(const std::vector<std::uint8_t>& in, std::size_t at) {
  return (std::uint32_t{in[at]} << 24) | (std::uint32_t{in[at + 1]} << 16) |
         (std::uint32_t{in[at + 2]} << 8) | in[at + 3];
}

}  // namespace

std::vector<std::uint8_t> CompressPalmDoc(std::string_view text) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t n = text.size();
  std::vector<std::uint8_t> out;
  // Worst case is all escaped bytes, each run of 8 costing 9 bytes, hence n + n/8 plus slack.
  out.reserve(n + n / 8 + 8);

  // head holds the latest position for each hash, or -1. prev links a position to the previous one
  // with the same hash; a slot is reused only 2048 positions later, beyond any candidate the
  // distance check lets through.
  std::vector<std::int32_t> head(std::size_t{1} << kHashBits, -1);
  std::array<std::int32_t, kWindowSlots> prev{};
  auto insert = [&](std::size_t pos) {
    // Only positions with three bytes left are hashed, since Hash3 reads three.
    if (pos + kMinMatch <= n) {
      const std::uint32_t h = Hash3(p + pos);
      prev[pos % kWindowSlots] = head[h];
      head[h] = static_cast<std::int32_t>(pos);
    }
  };

  // Escaped bytes wait here and go out as a count byte followed by up to 8 bytes.
  std::array<std::uint8_t, 8> run{};
  std::size_t runLength = 0;
  auto flushRun = [&] {
    if (runLength > 0) {
      out.push_back(static_cast<std::uint8_t>(runLength));
      out.insert(out.end(), run.begin(), run.begin() + static_cast<std::ptrdiff_t>(runLength));
      runLength = 0;
    }
  };

  std::size_t i = 0;
  while (i < n) {
    std::size_t bestLength = 0;
    std::ptrdiff_t bestDistance = 0;
    if (i + kMinMatch <= n) {
      const std::size_t maxLength = std::min(kMaxMatch, n - i);
      std::int32_t candidate = head[Hash3(p + i)];
      for (int depth = 0; candidate >= 0 && depth < kMaxChain; ++depth) {
        const std::ptrdiff_t distance = static_cast<std::ptrdiff_t>(i) - candidate;
        // Chains run from newer to older positions, so once one is too far back every later one is
        // too.
        if (distance > kMaxDistance) break;
        const std::uint8_t* c = p + candidate;
        std::size_t length = 0;
        while (length < maxLength && c[length] == p[i + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = distance;
          // No later candidate can beat a match of maxLength.
          if (length == maxLength) break;
        }
        candidate = prev[static_cast<std::size_t>(candidate) % kWindowSlots];
      }
    }

    // Example: distance 100, length 5 gives 0x8000 | 800 | 2 = 0x8322, written as 0x83 0x22; the
    // top bits 10 keep code bytes in 0x80 to 0xBF.
    if (bestLength >= kMinMatch) {
      flushRun();
      const auto code = static_cast<std::uint32_t>(0x8000u | (static_cast<std::uint32_t>(bestDistance) << 3) |
                                                   static_cast<std::uint32_t>(bestLength - kMinMatch));
      out.push_back(static_cast<std::uint8_t>(code >> 8));
      out.push_back(static_cast<std::uint8_t>(code));
      // Every position the match covers is hashed, so later matches may start inside it.
      for (std::size_t k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else if (NeedsEscape(p[i])) {
      run[runLength++] = p[i];
      if (runLength == run.size()) flushRun();
      insert(i);
      ++i;
    } else if (p[i] == ' ' && i + 1 < n && p[i + 1] >= 0x40 && p[i + 1] <= 0x7F) {
      flushRun();
      out.push_back(static_cast<std::uint8_t>(p[i + 1] ^ 0x80));
      insert(i);
      insert(i + 1);
      i += 2;
    } else if (runLength > 0) {
      // A plain byte costs one byte inside a literal run too, and keeping
      // the run open spares a count byte if more escaped bytes follow.
      run[runLength++] = p[i];
      if (runLength == run.size()) flushRun();
      insert(i);
      ++i;
    } else {
      out.push_back(p[i]);
      insert(i);
      ++i;
    }
  }
  // Any escaped bytes still pending at the end of the text go out here.
  flushRun();
  return out;
}

std::string DecompressPalmDoc(std::span<const std::uint8_t> data) {
  std::string out;
  out.reserve(data.size() * 2);
  std::size_t i = 0;
  while (i < data.size()) {
    const std::uint8_t c = data[i++];
    // A count byte c is followed by c bytes copied as they are.
    if (c >= 0x01 && c <= 0x08) {
      if (data.size() - i < c) throw PalmDocError("literal run past the end of the data");
      out.append(reinterpret_cast<const char*>(data.data() + i), c);
      i += c;
    } else if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c >= 0xC0) {
      out.push_back(' ');
      out.push_back(static_cast<char>(c ^ 0x80));
    } else {
      if (i >= data.size()) throw PalmDocError("back-reference past the end of the data");
      // Masking with 0x3FFF drops the two marker bits; 0x83 0x22 gives distance 100 and length 5.
      const std::uint32_t code = ((std::uint32_t{c} << 8) | data[i++]) & 0x3FFFu;
      const std::size_t distance = code >> 3;
      const std::size_t length = (code & 7u) + kMinMatch;
      if (distance == 0 || distance > out.size())
        throw PalmDocError("back-reference distance " + std::to_string(distance) + " with only " +
                           std::to_string(out.size()) + " bytes decoded");
      const std::size_t from = out.size() - distance;
      // Bytes are copied one at a time because the source may overlap what is being written:
      // distance 1, length 5 repeats the last byte five times.
      for (std::size_t k = 0; k < length; ++k) {
        const char ch = out[from + k];
        out.push_back(ch);
      }
    }
  }
  return out;
}

// Seconds since the Unix epoch plus kPalmEpochOffset, kept to the low 32 bits.
std::uint32_t CurrentPalmTime() {
  const auto now = static_cast<std::uint64_t>(std::time(nullptr));
  return static_cast<std::uint32_t>(now + kPalmEpochOffset);
}

std::vector<std::uint8_t> BuildPalmDocDatabase(std::string_view name, std::string_view text,
                                               std::uint32_t palmTime) {
  // Rounds up; empty text gives no text records, so the database holds record 0 alone.
  const std::size_t textRecords = (text.size() + kRecordSize - 1) / kRecordSize;
  if (textRecords > kMaxTextRecords)
    throw PalmDocError("text of " + std::to_string(text.size()) + " bytes is too long for one database");

  std::vector<std::vector<std::uint8_t>> records;
  records.reserve(textRecords + 1);
  std::vector<std::uint8_t> record0(kRecord0Size, 0);
  Put16(record0, 0, 2);  // compression: PalmDOC
  Put16(record0, 2, 0);
  Put32(record0, 4, static_cast<std::uint32_t>(text.size()));
  Put16(record0, 8, static_cast<std::uint32_t>(textRecords));
  Put16(record0, 10, static_cast<std::uint32_t>(kRecordSize));
  Put32(record0, 12, 0);  // current reading position
  records.push_back(std::move(record0));
  for (std::size_t at = 0; at < text.size(); at += kRecordSize)
    records.push_back(CompressPalmDoc(text.substr(at, kRecordSize)));

  const std::size_t numRecords = records.size();
  // Records start after the header, the record list and two zero bytes.
  std::size_t offset = kHeaderSize + kRecordEntrySize * numRecords + 2;
  std::size_t total = offset;
  for (const auto& r : records) total += r.size();

  std::vector<std::uint8_t> out(offset, 0);
  out.reserve(total);
  // At most 31 bytes are copied, so the 32-byte name field always ends in a NUL, which
  // ReadPalmDocDatabase requires.
  const std::string_view shortName = name.substr(0, std::min<std::size_t>(name.size(), 31));
  std::copy(shortName.begin(), shortName.end(), out.begin());  // NUL-padded to 32
  Put16(out, 32, 0);         // attributes
  Put16(out, 34, 0);         // version
  Put32(out, 36, palmTime);  // creation
  Put32(out, 40, palmTime);  // modification
  Put32(out, 44, 0);         // last backup
  Put32(out, 48, 0);         // modification number
  Put32(out, 52, 0);         // app info
  Put32(out, 56, 0);         // sort info
  std::copy_n("TEXt", 4, out.begin() + 60);
  std::copy_n("REAd", 4, out.begin() + 64);
  // Each record's unique id below is its index, so the seed is the next unused one.
  Put32(out, 68, static_cast<std::uint32_t>(numRecords));  // unique id seed
  Put32(out, 72, 0);                                       // next record list
  Put16(out, 76, static_cast<std::uint32_t>(numRecords));
  for (std::size_t r = 0; r < numRecords; ++r) {
    const std::size_t entry = kHeaderSize + kRecordEntrySize * r;
    Put32(out, entry, static_cast<std::uint32_t>(offset));
    out[entry + 4] = 0;  // attributes
    // The 3-byte unique id is the record's index, big-endian.
    out[entry + 5] = static_cast<std::uint8_t>(r >> 16);
    out[entry + 6] = static_cast<std::uint8_t>(r >> 8);
    out[entry + 7] = static_cast<std::uint8_t>(r);
    offset += records[r].size();
  }
  for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

}  // namespace palmdoc

// Returns false with `error` set at the first problem found; `info` may then keep the fields read
// before it.
bool ReadPalmDocDatabase(const std::vector<std::uint8_t>& data, PalmDocInfo& info, std::string& error) {
  using namespace palmdoc;
  info = PalmDocInfo{};
  if (data.size() < kHeaderSize) {
    error = "file of " + std::to_string(data.size()) + " bytes is shorter than the 78-byte header";
    return false;
  }
  const auto nameEnd = std::find(data.begin(), data.begin() + 32, std::uint8_t{0});
  if (nameEnd == data.begin() + 32) {
    error = "database name is not NUL-terminated within 32 bytes";
    return false;
  }
  info.name.assign(data.begin(), nameEnd);
  info.type.assign(data.begin() + 60, data.begin() + 64);
  info.creator.assign(data.begin() + 64, data.begin() + 68);

  const std::size_t numRecords = Get16(data, 76);
  if (numRecords == 0) {
    error = "database has no records";
    return false;
  }
  const std::size_t listEnd = kHeaderSize + kRecordEntrySize * numRecords;
  if (listEnd > data.size()) {
    error = "record list of " + std::to_string(numRecords) + " entries runs past the end of the file";
    return false;
  }
  std::vector<std::size_t> offsets(numRecords);
  // Offsets must not decrease and must start after the record list; a record ends where the next
  // begins, the last at the end of the file.
  for (std::size_t r = 0; r < numRecords; ++r) {
    offsets[r] = Get32(data, kHeaderSize + kRecordEntrySize * r);
    const std::size_t lowest = r == 0 ? listEnd : offsets[r - 1];
    if (offsets[r] < lowest || offsets[r] > data.size()) {
      error = "record " + std::to_string(r) + " has a bad offset " + std::to_string(offsets[r]);
      return false;
    }
  }
  auto recordEnd = [&](std::size_t r) { return r + 1 < numRecords ? offsets[r + 1] : data.size(); };

  if (recordEnd(0) - offsets[0] < kRecord0Size) {
    error = "record 0 is shorter than 16 bytes";
    return false;
  }
  const std::size_t r0 = offsets[0];
  const std::uint32_t compression = Get16(data, r0);
  const std::uint32_t textLength = Get32(data, r0 + 4);
  const std::size_t recordCount = Get16(data, r0 + 8);
  const std::uint32_t recordSize = Get16(data, r0 + 10);
  // Compression 1 holds text as it is, 2 holds PalmDoc-compressed text.
  if (compression != 1 && compression != 2) {
    error = "unknown compression " + std::to_string(compression);
    return false;
  }
  if (recordSize != kRecordSize) {
    error = "record size " + std::to_string(recordSize) + " is not 4096";
    return false;
  }
  // Records past recordCount are allowed and left unread.
  if (recordCount > numRecords - 1) {
    error = "record 0 names " + std::to_string(recordCount) + " text records but the database holds " +
            std::to_string(numRecords - 1);
    return false;
  }
  info.textRecords = static_cast<int>(recordCount);

  for (std::size_t r = 1; r <= recordCount; ++r) {
    const std::span<const std::uint8_t> bytes(data.data() + offsets[r], recordEnd(r) - offsets[r]);
    std::string part;
    if (compression == 2) {
      try {
        part = DecompressPalmDoc(bytes);
      } catch (const PalmDocError& e) {
        error = "text record " + std::to_string(r) + ": " + e.what();
        return false;
      }
    } else {
      part.assign(bytes.begin(), bytes.end());
    }
    // No text record may restore to more than the record size.
    if (part.size() > recordSize) {
      error = "text record " + std::to_string(r) + " decodes to " + std::to_string(part.size()) +
              " bytes, more than the record size";
      return false;
    }
    info.text += part;
  }
  // The restored text must be exactly as long as record 0 states.
  if (info.text.size() != textLength) {
    error = "text records decode to " + std::to_string(info.text.size()) + " bytes but record 0 says " +
            std::to_string(textLength);
    return false;
  }
  return true;
}
