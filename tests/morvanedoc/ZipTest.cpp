/*
 * Tests the zip reader on an archive written by another program and on archives built in memory by
 * ziptest::MakeZip. The cases cover stored and deflated entries, damaged headers, every
 * truncation, the cap on inflated bytes, and how part paths resolve. ReadAll opens a ZipArchive
 * with a cap, reads the entries in Entries() order and flattens the result to "name=data;" pairs
 * or one "error: ..." string, so each check compares a single string. The damage tests patch bytes
 * at fixed ZIP header offsets, either with Set32 or by flipping one byte, and then look for given
 * words in the error.
 */
#include "morvanedoc/zip/Archive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ZipBuilder.h"
#include "morvanedoc/zip/PartPath.h"

namespace {

using morvanedoc::ZipArchive;

// Reads a file from the MORVANEDOC_TEST_DATA folder whole and in binary. A missing file is flagged
// as a failure but still returns an empty string, so the caller's own checks fail as well instead
// of crashing.
std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(MORVANEDOC_TEST_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Every entry's bytes, or the first reason an archive or entry failed.
std::string ReadAll(std::string_view bytes, std::uint64_t cap = morvanedoc::kMaxInflatedTotal) {
  // The cap limits the bytes that all entries together may inflate to; by default it is
  // kMaxInflatedTotal.
  ZipArchive zip(bytes, cap);
  std::string error;
  if (!zip.Open(error)) return "error: " + error;
  std::string all;
  for (const auto& entry : zip.Entries()) {
    std::string data;
    // Stops at the first entry that fails, so entries after it are not reported.
    if (!zip.Read(entry, data, error)) return "error: " + error;
    all += entry.name + "=" + data + ";";
  }
  return all;
}

// Writes value little-endian over four bytes starting at at, so 0x12345678 becomes 78 56 34 12; at
// + 3 must lie inside bytes.
void Set32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(Zip, ReadsAnArchiveAnotherWriterMade) {
  const std::string bytes = Fixture("sample.zip");
  ZipArchive zip(bytes);
  std::string error;
  ASSERT_TRUE(zip.Open(error)) << error;  // past the archive's comment
  ASSERT_EQ(zip.Entries().size(), 2u);
  std::string data;
  ASSERT_NE(zip.Find("stored.txt"), nullptr);
  // Method 0 is stored and method 8 is deflated, as the ZIP format numbers them.
  EXPECT_EQ(zip.Find("stored.txt")->method, 0);
  ASSERT_TRUE(zip.Read(*zip.Find("stored.txt"), data, error)) << error;
  EXPECT_EQ(data, "stored as it is\n");
  ASSERT_NE(zip.Find("folder/deflated.txt"), nullptr);
  EXPECT_EQ(zip.Find("folder/deflated.txt")->method, 8);
  ASSERT_TRUE(zip.Read(*zip.Find("folder/deflated.txt"), data, error)) << error;
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += "deflated ";
  EXPECT_EQ(data, expected);
  EXPECT_EQ(zip.Find("deflated.txt"), nullptr);  // names are whole paths
}

TEST(Zip, EntriesStoredAndDeflated) {
  std::string large;
  // Numbers taken from i * 7919 % 1000 make a text of roughly 78 000 bytes with much repetition.
  for (int i = 0; i < 20000; ++i) large += std::to_string(i * 7919 % 1000) + " ";
  EXPECT_EQ(ReadAll(ziptest::MakeZip({{"a", "one", false},
                                      {"b", "two two two two", true},
                                      {"empty-stored", "", false},
                                      {"empty-deflated", "", true}})),
            "a=one;b=two two two two;empty-stored=;empty-deflated=;");
  EXPECT_EQ(ReadAll(ziptest::MakeZip({{"large", large, true}})), "large=" + large + ";");
  // An archive with no entries opens without error and reads as an empty string.
  EXPECT_EQ(ReadAll(ziptest::MakeZip({})), "");
  // Info-ZIP's extended time stamp, longer in the local header than in the
  // directory: the data starts after the local one.
  const std::string timeStamps("UT\x09\x00\x03\x10\x32\x54\x66\x10\x32\x54\x66", 13);
  EXPECT_EQ(ReadAll(ziptest::MakeZip({{"stored", "kept whole", false, timeStamps},
                                      {"deflated", "kept whole too", true, timeStamps}})),
            "stored=kept whole;deflated=kept whole too;");
}

TEST(Zip, DamageIsACleanFailure) {
  const std::string good = ziptest::MakeZip({{"text", "some text to deflate, some text", true}});
  // A local header has 30 fixed bytes, followed here by the 4-byte name "text", so data + 3 is the
  // fourth byte of the deflated stream.
  const std::size_t data = 30 + 4;  // after the local header and the name
  // Counting back from the end: the 22-byte end record, then the only central directory header,
  // with its 46 fixed bytes and the 4-byte name; that header starts at directory.
  const std::size_t directory = good.size() - 22 - 46 - 4;
  const struct {
    const char* what;
    std::size_t at;
    std::uint32_t value;  // written over 4 bytes, or one byte flipped when ~0
    const char* words;
  } cases[] = {
      {"deflated data", data + 3, ~0u, "damaged"},
      {"CRC", directory + 16, 0x12345678, "damaged"},
      {"size larger than the data", directory + 24, 40, "damaged"},
      {"size smaller than the data", directory + 24, 5, "damaged"},
      {"compressed size past the end", directory + 20, 0x10000, "cut short"},
      {"local header offset past the end", directory + 42, 0x7FFFFFFF, "damaged"},
      {"local header signature", 0, 0x04034B51, "damaged"},
      {"directory signature", directory, 0, "directory is damaged"},
      {"directory offset", good.size() - 6, 0x7FFFFFFF, "directory is damaged"},
      {"encrypted flag", directory + 8, 1, "encrypted"},
      {"unknown method", directory + 10, 14, "unknown way"},
  };
  // Each case damages its own copy of the good archive, so no patch carries over into the next
  // case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    if (c.value == ~0u) {
      // Inverts every bit of one byte inside the deflated stream.
      bad[c.at] = static_cast<char>(~bad[c.at]);
    } else {
      // Two-byte fields are written without spilling into the next field.
      const bool twoBytes = c.at == directory + 8 || c.at == directory + 10;
      if (twoBytes) {
        bad[c.at] = static_cast<char>(c.value);
        bad[c.at + 1] = 0;
      } else {
        Set32(bad, c.at, c.value);
      }
    }
    const std::string result = ReadAll(bad);
    // rfind from position 0 can only match at the start, so this checks that the result begins
    // with "error: ".
    EXPECT_EQ(result.rfind("error: ", 0), 0u) << result;
    EXPECT_NE(result.find(c.words), std::string::npos) << result;
  }
}

TEST(Zip, EveryTruncationFailsCleanly) {
  const std::string good = ziptest::MakeZip({{"a", "first entry", true}, {"b", "second", false}});
  // Every prefix shorter than the whole archive, down to the empty one, must give an error, never
  // a partial read.
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_EQ(ReadAll(std::string_view(good).substr(0, length)).rfind("error: ", 0), 0u);
  }
  EXPECT_EQ(ReadAll("not a zip at all, just some text"),
            "error: it is not a zip archive, or it is cut short");
}

TEST(Zip, TheInflatedSizeIsCapped) {
  const std::string zeros(600, '\0');
  // Each entry inflates to 600 bytes, 1200 in all: a cap of 1200 reads "a" first, while 1199 is
  // one byte short and gives the error.
  const std::string two = ziptest::MakeZip({{"a", zeros, true}, {"b", zeros, true}});
  EXPECT_EQ(ReadAll(two, 1200).substr(0, 2), "a=");
  EXPECT_NE(ReadAll(two, 1199).find("error: the zip archive inflates to more than"),
            std::string::npos);
  // An entry that claims more than the whole cap is refused before anything
  // is allocated for it.
  std::string bomb = ziptest::MakeZip({{"bomb", zeros, true}});
  // Offset 24 of the only directory header is the uncompressed size; 0xF0000000 is far above the
  // default 256 MB cap, while the real data stays small.
  Set32(bomb, bomb.size() - 22 - 46 - 4 + 24, 0xF0000000);
  EXPECT_EQ(ReadAll(bomb), "error: the zip archive inflates to more than 256 MB");
}

TEST(Zip, PartPathsResolveWithinThePackage) {
  using morvanedoc::PercentEscapes;
  const struct {
    const char* from;
    const char* target;
    const char* kept;
    const char* decoded;
  } cases[] = {
      {"word/document.xml", "media/a.png", "word/media/a.png", "word/media/a.png"},
      {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml", "customXml/item1.xml"},
      {"word/document.xml", "/word/styles.xml", "word/styles.xml", "word/styles.xml"},
      {"", "word/document.xml", "word/document.xml", "word/document.xml"},
      {"a/b.xml", "../../../c.xml", "c.xml", "c.xml"},
      {"a/b.xml", "./x//y/./z/..", "a/x/y", "a/x/y"},
      {"a/b.xml", "c%20d%2fe.xml", "a/c%20d%2fe.xml", "a/c d/e.xml"},
      {"a/b.xml", "%2Fc.xml", "a/%2Fc.xml", "a/c.xml"},  // an escaped '/' leads nowhere
      {"a/b.xml", "100%.xml%4", "a/100%.xml%4", "a/100%.xml%4"},
      {"a/b.xml", "%41%4a%zz%42", "a/%41%4a%zz%42", "a/AJ%zzB"},
  };
  // kKept leaves escapes as written; kDecoded turns valid %XX escapes of either case into bytes
  // and leaves malformed ones such as %zz or a trailing %4 untouched. A leading '/' starts from
  // the package root, '..' never climbs above the root, and empty or '.' segments drop out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(morvanedoc::ResolvePartPath(c.from, c.target, PercentEscapes::kKept), c.kept);
    EXPECT_EQ(morvanedoc::ResolvePartPath(c.from, c.target, PercentEscapes::kDecoded), c.decoded);
  }
  // PartFolder keeps everything up to and including the last '/', and is empty when there is none.
  EXPECT_EQ(morvanedoc::PartFolder("a/b/c.xml"), "a/b/");
  EXPECT_EQ(morvanedoc::PartFolder("c.xml"), "");
}

}  // namespace
