#include "morvanedoc/PalmDoc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

std::string Sentences(std::size_t n) {
  static const char* words[] = {"the ", "handheld ", "reads ", "a ", "page ", "of ", "text, ", "Morvane ", "\n"};
  std::mt19937 rng(7);
  std::string s;
  while (s.size() < n) s += words[rng() % 9];
  s.resize(n);
  return s;
}

std::uint32_t Get16(const Bytes& b, std::size_t at) { return (std::uint32_t{b[at]} << 8) | b[at + 1]; }
std::uint32_t Get32(const Bytes& b, std::size_t at) { return (Get16(b, at) << 16) | Get16(b, at + 2); }
std::string Str(const Bytes& b, std::size_t at, std::size_t n) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

struct RoundTripCase {
  const char* label;
  std::string text;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, DecompressGivesBackTheInput) {
  const std::string& text = GetParam().text;
  const Bytes packed = CompressPalmDoc(text);
  EXPECT_EQ(DecompressPalmDoc(packed), text);
  // Worst case: every byte escaped, one count byte per 8.
  EXPECT_LE(packed.size(), text.size() + (text.size() + 7) / 8);
}

std::string AllBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
  return s + s;
}

std::string HighBytes() {
  std::string s;
  for (int r = 0; r < 3; ++r)
    for (int i = 0x80; i <= 0xFF; ++i) s.push_back(static_cast<char>(i));
  return s;
}

std::string SpacesBeforeEveryByte() {
  std::string s;
  for (int i = 0; i < 256; ++i) {
    s.push_back(' ');
    s.push_back(static_cast<char>(i));
  }
  return s + "  x   " + " ";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RoundTrip,
    ::testing::Values(RoundTripCase{"empty", ""}, RoundTripCase{"one", "a"}, RoundTripCase{"nul", std::string(5, '\0')},
                      RoundTripCase{"short", "Hello, handheld world!"},
                      RoundTripCase{"repetitive", std::string(5000, 'a')},
                      RoundTripCase{"pattern", [] {
                                      std::string s;
                                      for (int i = 0; i < 900; ++i) s += "abcdefghij"[i % 7];
                                      return s;
                                    }()},
                      RoundTripCase{"allBytes", AllBytes()}, RoundTripCase{"highBytes", HighBytes()},
                      RoundTripCase{"spaces", SpacesBeforeEveryByte()},
                      RoundTripCase{"cp1251", "\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0, \xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0!"},
                      RoundTripCase{"exactly4096", Sentences(4096)}, RoundTripCase{"4097", Sentences(4097)},
                      RoundTripCase{"random", RandomBytes(5000, 1)},
                      RoundTripCase{"farRepeat", RandomBytes(2040, 2) + RandomBytes(2040, 2).substr(0, 100)},
                      RoundTripCase{"longText", Sentences(100000)}),
    [](const ::testing::TestParamInfo<RoundTripCase>& param) { return std::string(param.param.label); });

TEST(PalmDocCompression, KnownEncodings) {
  EXPECT_EQ(CompressPalmDoc(""), Bytes{});
  EXPECT_EQ(CompressPalmDoc("abcabcabc"), (Bytes{'a', 'b', 'c', 0x80, 0x1B}));  // distance 3, length 6
  EXPECT_EQ(CompressPalmDoc("a b"), (Bytes{'a', 0xE2}));                          // space + 'b'
  EXPECT_EQ(CompressPalmDoc(" 1"), (Bytes{' ', '1'}));                            // '1' < 0x40: no pair
  EXPECT_EQ(CompressPalmDoc("\x85\x01z"), (Bytes{0x03, 0x85, 0x01, 'z'}));  // plain bytes join an open run
  EXPECT_EQ(CompressPalmDoc(std::string(9, '\xE9')), (Bytes{0x01, 0xE9, 0x80, 0x0D}));  // distance 1, length 8
  // Runs of escaped bytes are cut at 8.
  EXPECT_EQ(CompressPalmDoc(std::string("\x81\x82\x83\x84\x85\x86\x87\x88\x89")),
            (Bytes{0x08, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x01, 0x89}));
}

TEST(PalmDocCompression, DecodesEveryTokenKind) {
  const Bytes packed{'H', 'i',  0xC1,        // literals, space + 'A'
                     0x03, 0x01, 0x80, 0xFF,  // literal run of 3
                     0x00,                    // NUL stands for itself
                     0x80, 0x42,              // distance 8, length 5
                     0x80, 0x0F};             // distance 1, length 10 (overlapping)
  const std::string start("Hi A\x01\x80\xFF\0", 8);
  EXPECT_EQ(DecompressPalmDoc(packed), start + "Hi A\x01" + std::string(10, '\x01'));
}

TEST(PalmDocCompression, RejectsBadStreams) {
  EXPECT_THROW(DecompressPalmDoc(Bytes{0x80, 0x08}), palmdoc::PalmDocError);       // distance 1, nothing yet
  EXPECT_THROW(DecompressPalmDoc(Bytes{0xBF, 0xFF}), palmdoc::PalmDocError);       // distance 2047
  EXPECT_THROW(DecompressPalmDoc(Bytes{'a', 0x80, 0x10}), palmdoc::PalmDocError);  // distance 2 > 1
  EXPECT_THROW(DecompressPalmDoc(Bytes{'a', 0x80, 0x00}), palmdoc::PalmDocError);  // distance 0
  EXPECT_THROW(DecompressPalmDoc(Bytes{0x03, 'a'}), palmdoc::PalmDocError);        // truncated run
  EXPECT_THROW(DecompressPalmDoc(Bytes{'a', 0x80}), palmdoc::PalmDocError);        // truncated pair
}

TEST(PalmDocCompression, UsesTheWholeWindowAndCompressesText) {
  const std::string block = RandomBytes(100, 3);
  const std::string text = block + std::string(1940, 'x') + block;  // second copy 2040 back
  const Bytes packed = CompressPalmDoc(text);
  EXPECT_EQ(DecompressPalmDoc(packed), text);
  EXPECT_LT(packed.size(), CompressPalmDoc(block).size() + 400 + 30);
  const std::string prose = Sentences(4096);
  EXPECT_LT(CompressPalmDoc(prose).size(), prose.size() / 2);
}

constexpr std::uint32_t kTime = 0xC1234567u;

TEST(PalmDocDatabase, HeaderFields) {
  const std::string text = Sentences(5000);
  const Bytes db = BuildPalmDocDatabase("Page 1234", text, kTime);
  ASSERT_GT(db.size(), 78u + 3 * 8 + 2 + 16);
  EXPECT_EQ(Str(db, 0, 32), std::string("Page 1234") + std::string(23, '\0'));
  EXPECT_EQ(Get16(db, 32), 0u);  // attributes
  EXPECT_EQ(Get16(db, 34), 0u);  // version
  EXPECT_EQ(Get32(db, 36), kTime);
  EXPECT_EQ(Get32(db, 40), kTime);
  EXPECT_EQ(Get32(db, 44), 0u);
  EXPECT_EQ(Get32(db, 52), 0u);  // app info
  EXPECT_EQ(Get32(db, 56), 0u);  // sort info
  EXPECT_EQ(Str(db, 60, 4), "TEXt");
  EXPECT_EQ(Str(db, 64, 4), "REAd");
  EXPECT_EQ(Get32(db, 72), 0u);  // next record list
  ASSERT_EQ(Get16(db, 76), 3u);  // record 0 + 2 text records
  std::vector<std::uint32_t> offsets;
  for (std::uint32_t r = 0; r < 3; ++r) {
    const std::size_t entry = 78 + 8 * r;
    offsets.push_back(Get32(db, entry));
    EXPECT_EQ(db[entry + 4], 0u);                      // attributes
    EXPECT_EQ(Get32(db, entry + 4) & 0xFFFFFFu, r);    // unique id
  }
  EXPECT_EQ(offsets[0], 78u + 3 * 8 + 2);
  EXPECT_EQ(Get16(db, 78 + 3 * 8), 0u);  // gap bytes
  EXPECT_EQ(offsets[1], offsets[0] + 16);
  // Record 0.
  EXPECT_EQ(Get16(db, offsets[0]), 2u);       // compression
  EXPECT_EQ(Get16(db, offsets[0] + 2), 0u);   // unused
  EXPECT_EQ(Get32(db, offsets[0] + 4), 5000u);
  EXPECT_EQ(Get16(db, offsets[0] + 8), 2u);
  EXPECT_EQ(Get16(db, offsets[0] + 10), 4096u);
  EXPECT_EQ(Get32(db, offsets[0] + 12), 0u);
  // Each text record decodes alone to its 4096-byte slice.
  const Bytes r1(db.begin() + offsets[1], db.begin() + offsets[2]);
  const Bytes r2(db.begin() + offsets[2], db.end());
  EXPECT_EQ(DecompressPalmDoc(r1), text.substr(0, 4096));
  EXPECT_EQ(DecompressPalmDoc(r2), text.substr(4096));
}

TEST(PalmDocDatabase, NameIsTruncatedAt31Bytes) {
  const std::string longName(40, 'N');
  const Bytes db = BuildPalmDocDatabase(longName, "x", kTime);
  EXPECT_EQ(Str(db, 0, 31), std::string(31, 'N'));
  EXPECT_EQ(db[31], 0u);
  PalmDocInfo info;
  std::string error;
  ASSERT_TRUE(ReadPalmDocDatabase(db, info, error)) << error;
  EXPECT_EQ(info.name, std::string(31, 'N'));

  const Bytes exact = BuildPalmDocDatabase(std::string(31, 'E'), "x", kTime);
  EXPECT_EQ(Str(exact, 0, 32), std::string(31, 'E') + '\0');
  const Bytes cyrillic = BuildPalmDocDatabase("\xd1\xf2\xf0\xe0\xed\xe8\xf6\xe0", "x", kTime);
  EXPECT_EQ(Str(cyrillic, 0, 9), std::string("\xd1\xf2\xf0\xe0\xed\xe8\xf6\xe0") + '\0');
}

TEST(PalmDocDatabase, RecordCountsFollowTheLength) {
  const std::pair<std::size_t, std::uint32_t> cases[] = {{0, 0}, {1, 1}, {4096, 1}, {4097, 2}, {10000, 3}};
  for (const auto& [length, records] : cases) {
    SCOPED_TRACE(length);
    const std::string text = Sentences(length);
    const Bytes db = BuildPalmDocDatabase("T", text, kTime);
    EXPECT_EQ(Get16(db, 76), records + 1);
    const std::uint32_t r0 = Get32(db, 78);
    EXPECT_EQ(Get32(db, r0 + 4), length);
    EXPECT_EQ(Get16(db, r0 + 8), records);
    PalmDocInfo info;
    std::string error;
    ASSERT_TRUE(ReadPalmDocDatabase(db, info, error)) << error;
    EXPECT_EQ(info.name, "T");
    EXPECT_EQ(info.type, "TEXt");
    EXPECT_EQ(info.creator, "REAd");
    EXPECT_EQ(info.textRecords, static_cast<int>(records));
    EXPECT_EQ(info.text, text);
  }
}

TEST(PalmDocDatabase, ReaderRejectsDamage) {
  const Bytes good = BuildPalmDocDatabase("Doc", Sentences(6000), kTime);
  PalmDocInfo info;
  std::string error;
  auto rejects = [&](Bytes db) {
    error.clear();
    return !ReadPalmDocDatabase(db, info, error) && !error.empty();
  };
  EXPECT_TRUE(rejects(Bytes(good.begin(), good.begin() + 50)));  // shorter than the header
  Bytes noNul = good;
  std::fill(noNul.begin(), noNul.begin() + 32, 'A');
  EXPECT_TRUE(rejects(noNul));
  Bytes tooManyRecords = good;
  tooManyRecords[76] = 0xFF;
  EXPECT_TRUE(rejects(tooManyRecords));
  const std::uint32_t r0 = Get32(good, 78);
  Bytes badCompression = good;
  badCompression[r0 + 1] = 9;
  EXPECT_TRUE(rejects(badCompression));
  Bytes wrongLength = good;
  wrongLength[r0 + 7] ^= 1;
  EXPECT_TRUE(rejects(wrongLength));
  Bytes truncated(good.begin(), good.end() - 1);
  EXPECT_TRUE(rejects(truncated));
  Bytes badOffset = good;
  badOffset[78 + 8 + 3] = 0;  // record 1 before record 0
  badOffset[78 + 8 + 2] = 0;
  EXPECT_TRUE(rejects(badOffset));
}

}  // namespace
