#include "morvanedoc/plucker/Database.h"

#include <zlib.h>

#include <algorithm>
#include <utility>

#include "morvanedoc/pdb/Container.h"
#include "morvanedoc/plucker/Layout.h"
#include "morvanedoc/text/Ascii.h"
#include "morvanedoc/text/AsciiForms.h"
#include "morvanedoc/text/CodePage.h"
#include "unicode/BaseForms.h"

namespace morvanedoc::plucker {
namespace {

constexpr std::size_t kUrlsPerRecord = 200;
constexpr std::size_t kLongestUrl = 250;  // 200 of them stay within a record's 16-bit size
constexpr std::size_t kLongestRecord = 0xFFFF;
// Early viewers crash on record ids from 0x8000 on.
constexpr std::size_t kLastId = 0x7FFF;

enum Type : std::uint8_t {
  kText = 0,
  kTextCompressed = 1,
  kImage = 2,
  kImageCompressed = 3,
  kUrlIndex = 5,
  kUrls = 6,
  kBookmarks = 8,
  kMetadata = 10,
};
// The names of the index record's reserved records.
enum Reserved : std::uint16_t {
  kHome = 0,
  kBookmarkRecord = 1,
  kUrlRecord = 2,
  kMetadataRecord = 4
};
constexpr std::uint8_t kContinued = 0x01;

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::size_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}
void Set16(std::string& out, std::size_t at, std::size_t v) {
  out[at] = static_cast<char>(v >> 8);
  out[at + 1] = static_cast<char>(v);
}

// The IANA number of the code page's character set.
unsigned MibEnum(Encoding codePage) { return codePage == Encoding::kWindows1251 ? 2251 : 2252; }

// `data` compressed with zlib, when that makes it smaller (as the format
// requires of a compressed record).
std::optional<std::string> Compressed(std::string_view data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  std::string out(length, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &length,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                Z_BEST_COMPRESSION) != Z_OK ||
      length >= data.size())
    return std::nullopt;
  out.resize(length);
  return out;
}

// A data record: its 8-byte header, then `front` (never compressed), then
// `data`, compressed when `compressible` and worth it.
Bytes Record(std::size_t id, std::size_t paragraphs, Type type, std::uint8_t flags,
             const Bytes& front, std::string_view data, bool compressible) {
  std::optional<std::string> packed = compressible ? Compressed(data) : std::nullopt;
  Bytes record;
  Put16(record, id);
  Put16(record, paragraphs);
  Put16(record, data.size());
  record.push_back(static_cast<std::uint8_t>(packed ? type + 1 : type));
  record.push_back(flags);
  record.insert(record.end(), front.begin(), front.end());
  const std::string_view body = packed ? std::string_view(*packed) : data;
  record.insert(record.end(), body.begin(), body.end());
  return record;
}

std::string_view AsText(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void AppendAscii(char32_t c, std::string& out, int depth = 0) {
  if (c >= 0x20 && c < 0x7F) {
    out.push_back(static_cast<char>(c));
  } else if (const auto symbol = SymbolForm(c)) {
    for (char s : *symbol)
      if (s >= 0x20 && s < 0x7F) out.push_back(s);
  } else if (unicode::AppendCyrillicInLatin(c, out)) {
  } else if (const std::u16string_view base = unicode::BaseForm(c); !base.empty() && depth < 2) {
    for (char16_t b : base) AppendAscii(b, out, depth + 1);
  } else {
    out.push_back('?');
  }
}

// Record ids in the order the records stand: the index, the text, the
// pictures, then the bookmarks, metadata and URL records.
struct Ids {
  std::size_t firstText = 2;
  std::size_t firstImage = 0;
  std::size_t bookmarks = 0;  // 0: none
  std::size_t metadata = 0;
  std::size_t urlIndex = 0;  // 0: no outside addresses
  std::size_t firstUrls = 0;
  std::size_t urlRecords = 0;
  std::size_t last = 0;  // the last real record's id; outside addresses follow it
};

Ids Number(const Layout& layout) {
  Ids ids;
  ids.firstImage = ids.firstText + layout.records.size();
  std::size_t next = ids.firstImage + layout.images.size();
  if (!layout.bookmarks.empty()) ids.bookmarks = next++;
  ids.metadata = next++;
  if (!layout.urls.empty()) {
    ids.urlIndex = next++;
    ids.firstUrls = next;
    // One string a record id, real records' empty: enough URL records for
    // every id up to the last outside address, themselves included.
    ids.urlRecords = 1;
    while (ids.urlRecords * kUrlsPerRecord < next + ids.urlRecords - 1 + layout.urls.size())
      ++ids.urlRecords;
    next += ids.urlRecords;
  }
  ids.last = next - 1;
  return ids;
}

class Writer {
 public:
  Writer(Layout layout, Encoding codePage) : layout_(std::move(layout)), codePage_(codePage) {}

  bool Write(std::string_view name, const Document& document, std::uint32_t palmTime,
             Bytes& database, std::string& error) {
    ids_ = Number(layout_);
    if (ids_.last + layout_.urls.size() > kLastId) {
      error = "the document needs " + std::to_string(ids_.last + layout_.urls.size()) +
              " records; a Plucker document holds at most " + std::to_string(kLastId);
      return false;
    }
    std::vector<Bytes> records{IndexRecord()};
    Fill();
    for (std::size_t i = 0; i < layout_.records.size(); ++i) records.push_back(TextRecordBytes(i));
    for (std::size_t i = 0; i < layout_.images.size(); ++i) {
      const Bytes& bitmap = layout_.images[i].bytes;
      records.push_back(Record(ids_.firstImage + i, 0, kImage, 0, {}, AsText(bitmap), true));
    }
    if (ids_.bookmarks) records.push_back(BookmarkRecord());
    records.push_back(MetadataRecord(document));
    if (ids_.urlIndex) AddUrlRecords(records);
    const std::string ascii = AsciiName(name, codePage_);
    database = PalmDatabase(
        {.name = ascii, .typeCreator = "DataPlkr", .version = 1, .palmTime = palmTime}, records);
    return true;
  }

 private:
  std::size_t TextId(std::size_t record) const { return ids_.firstText + record; }

  // Writes the record ids and paragraphs the text's functions name.
  void Fill() {
    for (TextRecord& record : layout_.records) {
      std::string data;
      for (const Paragraph& paragraph : record.paragraphs) data += paragraph.bytes;
      for (const Reference& reference : record.references) {
        switch (reference.kind) {
          case Reference::Kind::kPlace: {
            const Place& place = layout_.places[reference.index];
            Set16(data, reference.at, TextId(place.record));
            Set16(data, reference.at + 2, place.paragraph);
            break;
          }
          case Reference::Kind::kImage:
            Set16(data, reference.at, ids_.firstImage + reference.index);
            break;
          case Reference::Kind::kUrl:
            Set16(data, reference.at, ids_.last + 1 + reference.index);
            break;
        }
      }
      filled_.push_back(std::move(data));
    }
  }

  Bytes IndexRecord() const {
    std::vector<std::pair<Reserved, std::size_t>> reserved{{kHome, ids_.firstText}};
    if (ids_.bookmarks) reserved.emplace_back(kBookmarkRecord, ids_.bookmarks);
    if (ids_.urlIndex) reserved.emplace_back(kUrlRecord, ids_.urlIndex);
    reserved.emplace_back(kMetadataRecord, ids_.metadata);
    Bytes record;
    Put16(record, 1);  // its id
    Put16(record, 2);  // zlib compression
    Put16(record, reserved.size());
    for (const auto& [name, id] : reserved) {
      Put16(record, name);
      Put16(record, id);
    }
    return record;
  }

  Bytes TextRecordBytes(std::size_t i) const {
    const TextRecord& text = layout_.records[i];
    Bytes headers;
    for (const Paragraph& paragraph : text.paragraphs) {
      Put16(headers, paragraph.bytes.size());
      Put16(headers, std::min(paragraph.spacing, 7u));
    }
    const bool last = i + 1 == layout_.records.size();
    return Record(TextId(i), text.paragraphs.size(), kText, last ? 0 : kContinued, headers,
                  filled_[i], true);
  }

  // The reading of the bookmarks record taken here, where the format leaves
  // it open: the offset of the bookmark data counts from the record's start,
  // its 8-byte header included, and each bookmark's second number is the
  // paragraph's index in its text record.
  Bytes BookmarkRecord() const {
    constexpr std::size_t kRecordHeader = 8;
    std::string names;
    std::size_t count = 0;
    for (const Bookmark& bookmark : layout_.bookmarks) {
      if (kRecordHeader + 4 + names.size() + bookmark.name.size() + 1 + 4 * (count + 1) >
          kLongestRecord)
        break;
      names += bookmark.name;
      names.push_back('\0');
      ++count;
    }
    Bytes data;
    Put16(data, count);
    Put16(data, kRecordHeader + 4 + names.size());
    data.insert(data.end(), names.begin(), names.end());
    for (std::size_t i = 0; i < count; ++i) {
      Put16(data, TextId(layout_.bookmarks[i].place.record));
      Put16(data, layout_.bookmarks[i].place.paragraph);
    }
    return Record(ids_.bookmarks, 0, kBookmarks, 0, {}, AsText(data), false);
  }

  Bytes MetadataRecord(const Document& document) const {
    const CodePageWriter writer(codePage_);
    std::vector<std::pair<std::uint16_t, std::string>> strings;
    if (!document.author.empty())
      strings.emplace_back(4, writer.Encode(Decode(document.author, Encoding::kUtf8)));
    if (!document.title.empty())
      strings.emplace_back(5, writer.Encode(Decode(document.title, Encoding::kUtf8)));
    Bytes data;
    Put16(data, 1 + strings.size());
    Put16(data, 1);  // the character set
    Put16(data, 1);
    Put16(data, MibEnum(codePage_));
    for (auto& [type, text] : strings) {
      text.resize(std::min<std::size_t>(text.size(), 1000));
      text.resize(text.size() + 2 - text.size() % 2, '\0');  // NUL-padded to whole words
      Put16(data, type);
      Put16(data, text.size() / 2);
      data.insert(data.end(), text.begin(), text.end());
    }
    return Record(ids_.metadata, 0, kMetadata, 0, {}, AsText(data), false);
  }

  // The reading of the URL records taken here: string k (counting from 1)
  // belongs to record id k, so real records have empty strings and each
  // outside address stands at a pseudo id after the last real record.
  void AddUrlRecords(std::vector<Bytes>& records) const {
    const std::size_t count = ids_.last + layout_.urls.size();
    Bytes index;
    std::vector<Bytes> lists;
    for (std::size_t first = 1; first <= count; first += kUrlsPerRecord) {
      const std::size_t lastInRecord = std::min(count, first + kUrlsPerRecord - 1);
      Bytes strings;
      for (std::size_t id = first; id <= lastInRecord; ++id) {
        if (id > ids_.last) {
          const std::string url = UrlText(layout_.urls[id - ids_.last - 1]);
          strings.insert(strings.end(), url.begin(), url.end());
        }
        strings.push_back(0);
      }
      Put16(index, lastInRecord);
      Put16(index, ids_.firstUrls + lists.size());
      lists.push_back(
          Record(ids_.firstUrls + lists.size(), 0, kUrls, 0, {}, AsText(strings), false));
    }
    records.push_back(Record(ids_.urlIndex, 0, kUrlIndex, 0, {}, AsText(index), false));
    for (Bytes& list : lists) records.push_back(std::move(list));
  }

  // An address in the ASCII the format's URL strings hold: other bytes
  // %-escaped, cut to kLongestUrl.
  static std::string UrlText(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : url) {
      if (out.size() + 3 > kLongestUrl) break;
      if (c > 0x20 && c < 0x7F) {
        out.push_back(static_cast<char>(c));
      } else {
        out += {'%', kHex[c >> 4], kHex[c & 15]};
      }
    }
    return out;
  }

  Layout layout_;
  Encoding codePage_;
  Ids ids_;
  std::vector<std::string> filled_;  // each text record's text, ids written
};

}  // namespace

std::string AsciiName(std::string_view name, Encoding codePage) {
  const std::u32string text = Decode(name, codePage);
  std::string ascii;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t start = ascii.size();
    AppendAscii(text[i], ascii);
    // A capital's form beside another capital in capitals, as the text has it.
    const bool besideCapital =
        (i > 0 && IsCapital(text[i - 1])) || (i + 1 < text.size() && IsCapital(text[i + 1]));
    if (IsCapital(text[i]) && besideCapital)
      for (std::size_t k = start; k < ascii.size(); ++k) ascii[k] = AsciiUpper(ascii[k]);
  }
  return ascii;
}

bool BuildDocument(std::string_view name, const Document& document, Encoding codePage,
                   std::uint32_t palmTime, std::vector<std::uint8_t>& database,
                   std::string& error) {
  return Writer(LayOut(document, codePage), codePage)
      .Write(name, document, palmTime, database, error);
}

}  // namespace morvanedoc::plucker
