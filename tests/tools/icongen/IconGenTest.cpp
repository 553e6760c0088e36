#include "IconGen.h"

#include <gtest/gtest.h>

namespace {

uint32_t Read32(const std::string& bytes, std::size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

unsigned Read16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes.at(at)) | static_cast<unsigned char>(bytes.at(at + 1))
                                                        << 8;
}

// Red over a transparent pixel, then blue beside green: upside down in the
// file, with the transparent pixel's mask bit set.
constexpr const char* kTwoByTwo = "# a comment\n. none\nR FF0000\nG 00ff00\nB 0000FF\nR.\r\nBG\n";

TEST(IconGen, BadPicturesAreRejectedWithTheReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c :
       {Case{"R FF0000\nRR\nR\n", "not square"}, Case{"R FF00\nR\n", "bad colour"},
        Case{"R FF0000\nRX\nRR\n", "no colour for 'X'"}, Case{"# only\n", "no picture"}}) {
    std::string error;
    EXPECT_FALSE(icongen::ParsePicture(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(IconGen, EachSizeIsAScaledSixteenColourImageWithItsMask) {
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
  EXPECT_EQ(static_cast<unsigned char>(ico[entry + 2]), 16u);  // colours
  EXPECT_EQ(Read16(ico, entry + 6), 4u);                       // bits per pixel
  const std::size_t image = Read32(ico, entry + 12);
  ASSERT_EQ(Read32(ico, entry + 8), 40u + 16 * 4 + 4 * 4 + 4 * 4);  // rows padded to 4 bytes
  ASSERT_EQ(image + Read32(ico, entry + 8), ico.size());
  EXPECT_EQ(Read32(ico, image + 4), 4u);
  EXPECT_EQ(Read32(ico, image + 8), 8u);  // colour and mask halves
  // Palette: transparent first, then the colours as they appear.
  const std::size_t palette = image + 40;
  EXPECT_EQ(Read32(ico, palette), 0u);
  EXPECT_EQ(Read32(ico, palette + 4), 0xFF0000u);   // red
  EXPECT_EQ(Read32(ico, palette + 8), 0x0000FFu);   // blue
  EXPECT_EQ(Read32(ico, palette + 12), 0x00FF00u);  // green
  const std::size_t pixels = palette + 16 * 4;
  EXPECT_EQ(static_cast<unsigned char>(ico[pixels]), 0x22u);              // bottom row: blue, blue,
  EXPECT_EQ(static_cast<unsigned char>(ico[pixels + 1]), 0x33u);          //   green, green
  EXPECT_EQ(static_cast<unsigned char>(ico[pixels + 4 * 3]), 0x11u);      // top row: red, red,
  EXPECT_EQ(static_cast<unsigned char>(ico[pixels + 4 * 3 + 1]), 0x00u);  // transparent
  const std::size_t mask = pixels + 4 * 4;
  EXPECT_EQ(static_cast<unsigned char>(ico[mask]), 0x00u);          // bottom rows opaque
  EXPECT_EQ(static_cast<unsigned char>(ico[mask + 4 * 3]), 0x30u);  // top row: right half clear
}

TEST(IconGen, AtMostFifteenColoursFitTheIcon) {
  std::string text;
  for (int i = 0; i < 16; ++i)
    text += std::string(1, static_cast<char>('a' + i)) + " 0000" + (i < 10 ? "0" : "") +
            std::to_string(i) + "\n";
  text += "abcd\nefgh\nijkl\nmnop\n";
  std::string error;
  EXPECT_FALSE(icongen::ParsePicture(text, error));
  EXPECT_NE(error.find("more than 15 colours"), std::string::npos) << error;
}

}  // namespace
