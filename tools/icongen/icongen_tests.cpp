#include "icongen.h"

#include <gtest/gtest.h>

namespace {

uint32_t Read32(const std::string& bytes, std::size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

unsigned Read16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes.at(at)) | static_cast<unsigned char>(bytes.at(at + 1)) << 8;
}

// Red over a transparent pixel, then blue beside green: upside down in the
// file, with the transparent pixel's mask bit set.
constexpr const char* kTwoByTwo = "# a comment\n. none\nR FF0000\nG 00ff00\nB 0000FF\nR.\r\nBG\n";

TEST(IconGen, BadPicturesAreRejectedWithTheReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {Case{"R FF0000\nRR\nR\n", "not square"}, Case{"R FF00\nR\n", "bad colour"},
                        Case{"R FF0000\nRX\nRR\n", "no colour for 'X'"}, Case{"# only\n", "no picture"}}) {
    std::string error;
    EXPECT_FALSE(icongen::ParsePicture(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(IconGen, EachSizeIsAScaled32BitImageWithItsMask) {
  std::string error;
  const auto picture = icongen::ParsePicture(kTwoByTwo, error);
  ASSERT_TRUE(picture) << error;
  const std::string ico = icongen::IconFile(*picture, {2, 4});
  EXPECT_EQ(Read16(ico, 0), 0u);
  EXPECT_EQ(Read16(ico, 2), 1u);
  ASSERT_EQ(Read16(ico, 4), 2u);
  // Directory entry of the 4-pixel image and the image itself.
  const std::size_t entry = 6 + 16;
  EXPECT_EQ(static_cast<unsigned char>(ico[entry]), 4u);
  EXPECT_EQ(Read16(ico, entry + 6), 32u);
  const std::size_t image = Read32(ico, entry + 12);
  ASSERT_EQ(Read32(ico, entry + 8), 40u + 4 * 4 * 4 + 4 * 4);
  ASSERT_EQ(image + Read32(ico, entry + 8), ico.size());
  EXPECT_EQ(Read32(ico, image + 4), 4u);
  EXPECT_EQ(Read32(ico, image + 8), 8u);  // colour and mask halves
  const std::size_t pixels = image + 40;
  EXPECT_EQ(Read32(ico, pixels), 0xFF0000FFu);                 // bottom row, left: blue
  EXPECT_EQ(Read32(ico, pixels + 4 * 3), 0xFF00FF00u);         // bottom row, right: green
  EXPECT_EQ(Read32(ico, pixels + 4 * 4 * 3), 0xFFFF0000u);     // top row, left: red
  EXPECT_EQ(Read32(ico, pixels + 4 * (4 * 3 + 2)), 0u);        // top row, right: transparent
  const std::size_t mask = pixels + 4 * 4 * 4;
  EXPECT_EQ(static_cast<unsigned char>(ico[mask]), 0x00u);     // bottom rows opaque
  EXPECT_EQ(static_cast<unsigned char>(ico[mask + 4 * 3]), 0x30u);  // top row: right half clear
}

}  // namespace
