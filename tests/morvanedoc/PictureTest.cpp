#include "morvanedoc/picture/Bitmaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The test pictures are written here, by stb's encoder (a GIF by hand).
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using morvanedoc::kHandheldWidth;
using morvanedoc::kPalmBitmapHeaderSize;
using morvanedoc::kPluckerPictureBits;
using morvanedoc::PalmBitmap;

// Indexes of the Palm OS 8-bit system palette.
constexpr int kWhite = 0;
constexpr int kRed = 125;
constexpr int kBlue = 95;
constexpr int kGreen = 210;
constexpr int kYellow = 120;
constexpr int kBlack = 255;
constexpr int kSlate = 81;  // 0x3366CC

struct Image {
  int width = 0;
  int height = 0;
  int channels = 3;
  std::vector<std::uint8_t> pixels;
};

// A picture of `channels` whose pixel (x, y) is `color(x, y)`: 0xRRGGBB, or
// with 4 channels 0xAARRGGBB, or with 2 0xAAGG (grey and alpha).
Image Make(int width, int height, int channels,
           const std::function<std::uint32_t(int, int)>& color) {
  Image image{width, height, channels, {}};
  const auto put = [&](std::uint32_t byte) { image.pixels.push_back(byte & 0xFF); };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = color(x, y);
      if (channels == 2) {
        put(value);
      } else {
        put(value >> 16);
        put(value >> 8);
        put(value);
      }
      if (channels != 3) put(value >> (channels == 2 ? 8 : 24));
    }
  }
  return image;
}

Image Uniform(int width, int height, int channels, std::uint32_t value) {
  return Make(width, height, channels, [value](int, int) { return value; });
}

Image Solid(int width, int height, std::uint32_t rgb) { return Uniform(width, height, 3, rgb); }

// Red, blue, green and yellow quarters, from the top left.
std::uint32_t Quarters(int x, int y, int width, int height) {
  static const std::uint32_t colors[] = {0xFF0000, 0x0000FF, 0x00FF00, 0xFFFF00};
  return colors[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
}

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

std::string Png(const Image& image) {
  stbi_write_png_compression_level = 1;  // quick: the tests' pictures are large and plain
  std::string bytes;
  stbi_write_png_to_func(Append, &bytes, image.width, image.height, image.channels,
                         image.pixels.data(), image.width * image.channels);
  return bytes;
}

std::string Bmp(const Image& image) {
  std::string bytes;
  stbi_write_bmp_to_func(Append, &bytes, image.width, image.height, image.channels,
                         image.pixels.data());
  return bytes;
}

std::string Jpeg(const Image& image) {
  std::string bytes;
  stbi_write_jpg_to_func(Append, &bytes, image.width, image.height, image.channels,
                         image.pixels.data(), 100);
  return bytes;
}

// 2 × 2 pixels, red, blue / green, yellow, from a 4-colour global table: LZW
// codes clear, 0, 1, 2, 3, end, of 3 bits until the table reaches 8 codes,
// then 4.
const std::string kGif(
    "GIF89a\x02\x00\x02\x00\x81\x00\x00"
    "\xFF\x00\x00\x00\x00\xFF\x00\xFF\x00\xFF\xFF\x00"
    "\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00"
    "\x02\x03\x44\x34\x05\x00\x3B",
    42);

struct Result {
  bool ok = false;
  std::string reason;
  std::vector<PalmBitmap> strips;
};

Result Convert(const std::string& bytes) {
  Result result;
  result.strips.resize(1);  // left over from an earlier picture
  result.ok = morvanedoc::ToPalmBitmaps(bytes, result.strips, result.reason);
  return result;
}

int RowBytes(const PalmBitmap& bitmap) { return bitmap.bytes[4] << 8 | bitmap.bytes[5]; }

int At(const PalmBitmap& bitmap, int x, int y) {
  return bitmap.bytes.at(kPalmBitmapHeaderSize + static_cast<std::size_t>(y) * RowBytes(bitmap) +
                         x);
}

// Every pixel's index, row by row, from all strips stacked.
std::vector<int> Indexes(const std::vector<PalmBitmap>& strips) {
  std::vector<int> all;
  for (const PalmBitmap& strip : strips) {
    for (int y = 0; y < strip.height; ++y) {
      for (int x = 0; x < strip.width; ++x) all.push_back(At(strip, x, y));
    }
  }
  return all;
}

std::vector<int> Expected(int width, int height, const std::function<int(int, int)>& index) {
  std::vector<int> all;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) all.push_back(index(x, y));
  }
  return all;
}

// The promises every bitmap keeps, whatever the picture.
void ExpectWellFormed(const PalmBitmap& bitmap) {
  const std::vector<std::uint8_t>& b = bitmap.bytes;
  ASSERT_GE(b.size(), static_cast<std::size_t>(kPalmBitmapHeaderSize));
  EXPECT_EQ(b[0] << 8 | b[1], bitmap.width);
  EXPECT_EQ(b[2] << 8 | b[3], bitmap.height);
  EXPECT_EQ(RowBytes(bitmap), (bitmap.width + 1) / 2 * 2);
  EXPECT_LE(bitmap.width, kHandheldWidth);
  EXPECT_LT(RowBytes(bitmap) * bitmap.height * 8, kPluckerPictureBits);
  EXPECT_EQ(b.size(),
            kPalmBitmapHeaderSize + static_cast<std::size_t>(RowBytes(bitmap)) * bitmap.height);
}

TEST(Picture, DecodesEachFormat) {
  const auto quarters = [](int width, int height) {
    return Make(width, height, 3, [=](int x, int y) { return Quarters(x, y, width, height); });
  };
  const auto quarterIndexes = [](int width, int height) {
    return Expected(width, height, [=](int x, int y) {
      const int indexes[] = {kRed, kBlue, kGreen, kYellow};
      return indexes[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
    });
  };
  // JPEG in whole 8 × 8 blocks of white and black, which it keeps exactly.
  const auto checks = [](int x, int y) { return (x >= 8) == (y >= 8) ? 0xFFFFFFu : 0u; };
  const struct {
    const char* format;
    std::string bytes;
    int width;
    int height;
    std::vector<int> indexes;
  } cases[] = {
      {"PNG", Png(quarters(12, 6)), 12, 6, quarterIndexes(12, 6)},
      {"BMP", Bmp(quarters(10, 4)), 10, 4, quarterIndexes(10, 4)},
      {"GIF", kGif, 2, 2, {kRed, kBlue, kGreen, kYellow}},
      {"JPEG", Jpeg(Make(16, 16, 3, checks)), 16, 16,
       Expected(16, 16, [&](int x, int y) { return checks(x, y) ? kWhite : kBlack; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const Result result = Convert(c.bytes);
    ASSERT_TRUE(result.ok) << result.reason;
    ASSERT_EQ(result.strips.size(), 1u);
    EXPECT_EQ(result.strips[0].width, c.width);
    EXPECT_EQ(result.strips[0].height, c.height);
    ExpectWellFormed(result.strips[0]);
    EXPECT_EQ(Indexes(result.strips), c.indexes);
  }
}

TEST(Picture, WidePicturesAreScaledToTheHandheldWidth) {
  const struct {
    int width, height;
    int scaledWidth, scaledHeight;
  } cases[] = {
      {160, 100, 160, 100},                      // fits as it is
      {161, 100, 160, 99},                       // 99.38
      {50, 30, 50, 30},                          // small pictures keep their size
      {1, 3, 1, 3},         {320, 3, 160, 2},    // 1.5, rounded up
      {330, 3, 160, 1},                          // 1.45
      {1000, 1, 160, 1},    {16384, 2, 160, 1},  // at least a row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const Result result = Convert(Png(Solid(c.width, c.height, 0x3366CC)));
    ASSERT_TRUE(result.ok) << result.reason;
    ASSERT_EQ(result.strips.size(), 1u);
    EXPECT_EQ(result.strips[0].width, c.scaledWidth);
    EXPECT_EQ(result.strips[0].height, c.scaledHeight);
    ExpectWellFormed(result.strips[0]);
    EXPECT_EQ(Indexes(result.strips),
              Expected(c.scaledWidth, c.scaledHeight, [](int, int) { return kSlate; }));
  }
}

TEST(Picture, TallPicturesAreCutIntoStripsUnderTheCap) {
  const struct {
    int width, height;
    std::vector<int> heights;
  } cases[] = {
      {160, 1000, {374, 374, 252}},
      {159, 800, {374, 374, 52}},  // rows padded to 160 bytes
      {20, 3000, {2999, 1}},       // 20 × 3000 × 8 is the cap itself
      {20, 2999, {2999}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // Red above the middle, blue below, to see that the strips run top to bottom.
    const int middle = c.height / 2;
    const Result result = Convert(
        Png(Make(c.width, c.height, 3, [=](int, int y) { return y < middle ? 0xFF0000 : 0xFF; })));
    ASSERT_TRUE(result.ok) << result.reason;
    std::vector<int> heights;
    for (const PalmBitmap& strip : result.strips) {
      heights.push_back(strip.height);
      ExpectWellFormed(strip);
    }
    EXPECT_EQ(heights, c.heights);
    EXPECT_EQ(Indexes(result.strips),
              Expected(c.width, c.height, [=](int, int y) { return y < middle ? kRed : kBlue; }));
  }
  // Scaled first, to 160 × 380.
  const Result scaled = Convert(Png(Solid(320, 760, 0xFF0000)));
  ASSERT_TRUE(scaled.ok) << scaled.reason;
  ASSERT_EQ(scaled.strips.size(), 2u);
  EXPECT_EQ(scaled.strips[1].height, 6);
}

TEST(Picture, TransparentPixelsLieOnWhite) {
  const struct {
    const char* what;
    Image image;
    int index;
  } cases[] = {
      {"clear black", Uniform(10, 10, 4, 0x00000000), kWhite},
      {"clear, scaled", Uniform(320, 20, 4, 0x00000000), kWhite},
      {"clear grey", Uniform(6, 6, 2, 0x0000), kWhite},
      {"opaque red", Uniform(6, 6, 4, 0xFFFF0000), kRed},
      {"opaque black grey", Uniform(6, 6, 2, 0xFF00), kBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result result = Convert(Png(c.image));
    ASSERT_TRUE(result.ok) << result.reason;
    ASSERT_EQ(result.strips.size(), 1u);
    const PalmBitmap& bitmap = result.strips[0];
    EXPECT_EQ(Indexes(result.strips),
              Expected(bitmap.width, bitmap.height, [&](int, int) { return c.index; }));
  }
}

// The average level of one channel (shift 16 red, 8 green, 0 blue) over
// every pixel of the strips.
double AverageLevel(const std::vector<PalmBitmap>& strips, int shift) {
  const std::vector<int> indexes = Indexes(strips);
  double sum = 0;
  for (const int index : indexes) {
    sum += morvanedoc::PalmSystemColor(static_cast<std::uint8_t>(index)) >> shift & 0xFF;
  }
  return sum / static_cast<double>(indexes.size());
}

TEST(Picture, ScalingAveragesLight) {
  // Black and white pixels in turn average to half the light, which is level
  // 187.5 of sRGB (not 127.5, half the levels), whether stbir's filter scales
  // the picture (250 wide), a shrink by blocks of 4 (640), or both (700).
  for (const int width : {250, 640, 700}) {
    SCOPED_TRACE(width);
    const Result result =
        Convert(Png(Make(width, 64, 3, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFu : 0u; })));
    ASSERT_TRUE(result.ok) << result.reason;
    for (const int shift : {16, 8, 0}) EXPECT_NEAR(AverageLevel(result.strips, shift), 187.5, 4);
  }
}

TEST(Picture, ClearPixelsLendNoColourWhenScaled) {
  // Opaque red beside clear blue, halved: red at half cover on white, pink,
  // with as much blue in it as green.
  const Result result =
      Convert(Png(Make(320, 20, 4, [](int x, int) { return x % 2 ? 0xFFFF0000u : 0x000000FFu; })));
  ASSERT_TRUE(result.ok) << result.reason;
  for (const int index : Indexes(result.strips)) {
    const std::uint32_t color = morvanedoc::PalmSystemColor(static_cast<std::uint8_t>(index));
    SCOPED_TRACE(color);
    EXPECT_EQ(color >> 16, 0xFFu);
    EXPECT_EQ((color >> 8) & 0xFF, color & 0xFF);
    EXPECT_LT(color & 0xFF, 0xFFu);
  }
}

TEST(Picture, DitheringKeepsColoursBetweenEntries) {
  // Colours the palette lacks come out as a mix of entries whose average is
  // the colour.
  for (const std::uint32_t rgb : {0x808080u, 0x4080C0u, 0xF0E0D0u, 0x102030u}) {
    SCOPED_TRACE(rgb);
    const Result result = Convert(Png(Solid(40, 40, rgb)));
    ASSERT_TRUE(result.ok) << result.reason;
    for (const int shift : {16, 8, 0}) {
      EXPECT_NEAR(AverageLevel(result.strips, shift), rgb >> shift & 0xFF, 1.5) << shift;
    }
  }
}

TEST(Picture, PureColoursLandOnTheirPaletteEntries) {
  const struct {
    std::uint32_t rgb;
    int index;
  } cases[] = {
      {0xFFFFFF, kWhite}, {0x000000, kBlack},  {0xFF0000, kRed}, {0x0000FF, kBlue},
      {0x00FF00, kGreen}, {0xFFFF00, kYellow}, {0xFF00FF, 5},    {0x00FFFF, 90},
      {0x3366CC, kSlate}, {0x111111, 215},     {0xEEEEEE, 224},  {0xC0C0C0, 225},
      {0x800000, 226},    {0x800080, 227},     {0x008000, 228},  {0x008080, 229},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rgb);
    EXPECT_EQ(morvanedoc::PalmSystemColor(static_cast<std::uint8_t>(c.index)), c.rgb);
    const Result result = Convert(Png(Solid(5, 4, c.rgb)));
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(Indexes(result.strips), std::vector<int>(20, c.index));
  }
}

TEST(Picture, EveryPaletteColourIsItsOwnEntry) {
  // One pixel of each of the 256 entries; those past 229, unspecified, are
  // black, which is 255.
  const auto entry = [](int x, int y) { return y * 16 + x; };
  const Result result = Convert(Png(Make(16, 16, 3, [&](int x, int y) {
    return morvanedoc::PalmSystemColor(static_cast<std::uint8_t>(entry(x, y)));
  })));
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(Indexes(result.strips), Expected(16, 16, [&](int x, int y) {
              return entry(x, y) <= 229 ? entry(x, y) : kBlack;
            }));
}

// A PNG of `width` × `height` by its header: one pixel's data follows.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
  std::string bytes = Png(Solid(1, 1, 0));
  for (int i = 0; i < 4; ++i) {
    bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  return bytes;
}

TEST(Picture, RefusesWhatItCannotShow) {
  const std::string png = Png(Make(16, 16, 3, [](int x, int y) { return Quarters(x, y, 16, 16); }));
  // The first Huffman table's counts of 15- and 16-bit codes raised to 255:
  // over 256 codes, more than stb's tables hold.
  std::string overfullJpeg = Jpeg(Solid(8, 8, 0x808080));
  const std::size_t table = overfullJpeg.find("\xFF\xC4") + 4;  // class and number
  overfullJpeg[table + 15] = overfullJpeg[table + 16] = '\xFF';
  // The first component's AC table in the scan made number 3, which no table
  // defines.
  std::string undefinedTableJpeg = Jpeg(Solid(8, 8, 0x808080));
  undefinedTableJpeg[undefinedTableJpeg.find("\xFF\xDA") + 6] = '\x03';
  std::string emptyFirstData = png;  // an IDAT chunk of no bytes, then the real one
  emptyFirstData.insert(emptyFirstData.find("IDAT") - 4,
                        std::string("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12));
  const std::string bmp = Bmp(Solid(4, 4, 0));  // rows of 12 bytes
  // A JPEG's every 8 × 8 block takes a bit at least: 62,500 of them will
  // not fit in the bytes of a 16 × 16 picture.
  std::string jpegClaiming2000 = Jpeg(Solid(16, 16, 0x808080));
  jpegClaiming2000.replace(jpegClaiming2000.find("\xFF\xC0") + 5, 4, "\x07\xD0\x07\xD0");
  std::string bmpClaiming100000 = bmp;
  bmpClaiming100000.replace(18, 4, std::string("\xA0\x86\x01\x00", 4));  // little-endian
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"no bytes", "", "unknown picture format"},
      {"text", "just some text", "unknown picture format"},
      {"a PDF", "%PDF-1.4\n", "unknown picture format"},
      {"a PNG signature alone", png.substr(0, 8), "damaged picture"},
      {"a PNG cut short", png.substr(0, png.size() / 2), "damaged picture"},
      {"a JPEG start and noise", std::string("\xFF\xD8\xFF\xE0 noise", 10), "damaged picture"},
      {"a JPEG Huffman table of over 256 codes", overfullJpeg, "damaged picture"},
      {"a JPEG scan naming an undefined Huffman table", undefinedTableJpeg, "damaged picture"},
      {"a PNG whose first data chunk is empty", emptyFirstData, "damaged picture"},
      {"a BMP header cut short", bmp.substr(0, 20), "damaged picture"},
      {"a BMP missing its last row", bmp.substr(0, bmp.size() - 12), "damaged picture"},
      {"a JPEG of 2,000 × 2,000 in the bytes of 16 × 16", jpegClaiming2000, "damaged picture"},
      // Refused from the header: decoding would have found the pixels missing.
      {"100,000 × 100,000", PngClaiming(100000, 100000), "picture too large"},
      {"8,000 × 8,000", PngClaiming(8000, 8000), "picture too large"},
      {"20,000 × 1", PngClaiming(20000, 1), "picture too large"},
      {"a BMP of 100,000 × 4", bmpClaiming100000, "picture too large"},
      {"a JPEG of 65,535 × 65,535",
       std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xFF\xFF\xFF\xFF\x03", 12), "picture too large"},
      {"a GIF of 65,535 × 65,535",
       std::string("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00\x2C\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00",
                   23),
       "picture too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result result = Convert(c.bytes);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_TRUE(result.strips.empty());
  }
  // The largest picture allowed passes the header checks: 7071 × 7071 is
  // 49,999,041 pixels, but its data is missing.
  EXPECT_EQ(Convert(PngClaiming(7071, 7071)).reason, "damaged picture");
}

TEST(Picture, BitmapHeaderAndRowsByteByByte) {
  const Result result = Convert(Png(Solid(7, 3, 0xFF0000)));
  ASSERT_TRUE(result.ok) << result.reason;
  ASSERT_EQ(result.strips.size(), 1u);
  std::vector<std::uint8_t> expected = {
      0x00, 0x07,  // width
      0x00, 0x03,  // height
      0x00, 0x08,  // rowBytes: even
      0x00, 0x00,  // flags: uncompressed, system colour table, opaque
      0x08,        // pixelSize
      0x02,        // version
      0x00, 0x00,  // nextDepthOffset: none
      0x00,        // transparentIndex
      0xFF,        // compressionType: none
      0x00, 0x00,  // reserved
  };
  for (int row = 0; row < 3; ++row) {
    expected.insert(expected.end(), 7, kRed);
    expected.push_back(0);  // padding
  }
  EXPECT_EQ(result.strips[0].bytes, expected);
}

}  // namespace
