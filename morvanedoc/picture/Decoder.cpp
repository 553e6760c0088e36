#include "morvanedoc/picture/Decoder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// stb allocates through these, within a budget set for one decode: a picture
// whose decoding would need more fails as too large instead of taking the
// process's memory, whatever its header claims. The budget lets every
// format's decoder finish a picture of kMaxPicturePixels at 8 bits a channel:
// a progressive JPEG, the hungriest, holds about 12 bytes a pixel.
constexpr std::size_t kDecodeBudget = std::size_t{768} << 20;
// Each block starts with its size, refunded when it is freed; a header of 16
// bytes keeps the block as aligned as malloc made it.
constexpr std::size_t kBlockHeader = 16;
thread_local std::size_t tBudgetLeft = 0;

void* BudgetMalloc(std::size_t size) {
  if (size > tBudgetLeft) return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  tBudgetLeft -= size;
  return block + kBlockHeader;
}

void BudgetFree(void* pointer) {
  if (pointer == nullptr) return;
  auto* block = static_cast<unsigned char*>(pointer) - kBlockHeader;
  std::size_t size = 0;
  std::memcpy(&size, block, sizeof size);
  tBudgetLeft += size;
  std::free(block);
}

void* BudgetRealloc(void* pointer, std::size_t size) {
  if (pointer == nullptr) return BudgetMalloc(size);
  auto* block = static_cast<unsigned char*>(pointer) - kBlockHeader;
  std::size_t old = 0;
  std::memcpy(&old, block, sizeof old);
  if (size > old && size - old > tBudgetLeft) return nullptr;
  auto* moved = static_cast<unsigned char*>(std::realloc(block, size + kBlockHeader));
  if (moved == nullptr) return nullptr;  // the old block stays, still counted
  std::memcpy(moved, &size, sizeof size);
  tBudgetLeft = tBudgetLeft + old - size;
  return moved + kBlockHeader;
}

}  // namespace

// stb, compiled here alone and private to this file (static): the four
// formats a page's pictures come in, from memory only, sides capped so that
// stb's own header checks refuse what ours would.
#define STBI_MALLOC(size) BudgetMalloc(size)
#define STBI_REALLOC(pointer, size) BudgetRealloc(pointer, size)
#define STBI_FREE(pointer) BudgetFree(pointer)
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STBIR_MALLOC(size, context) ((void)(context), BudgetMalloc(size))
#define STBIR_FREE(pointer, context) ((void)(context), BudgetFree(pointer))
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace morvanedoc {
namespace {

// stb's own cap on a side, a second guard behind ours.
static_assert(kMaxPictureSide == STBI_MAX_DIMENSIONS);

// The budget of one decode, for as long as it lives; every stb block must be
// freed before it ends.
class DecodeBudget {
 public:
  DecodeBudget() { tBudgetLeft = kDecodeBudget; }
  ~DecodeBudget() { tBudgetLeft = 0; }
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;
};

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

enum class Format { kUnknown, kPng, kJpeg, kGif, kBmp };

// By the formats' own signatures, so that bytes of another kind are told from
// a damaged picture of a known one.
Format FormatOf(std::string_view bytes) {
  if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) return Format::kPng;
  if (bytes.starts_with("\xFF\xD8")) return Format::kJpeg;
  if (bytes.starts_with("GIF8")) return Format::kGif;
  if (bytes.starts_with("BM")) return Format::kBmp;
  return Format::kUnknown;
}

std::uint32_t Byte(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}
std::uint32_t Be16(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) << 8 | Byte(bytes, at + 1);
}
std::uint32_t Be32(std::string_view bytes, std::size_t at) {
  return Be16(bytes, at) << 16 | Be16(bytes, at + 2);
}
std::uint32_t Le16(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}
std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}

// JPEG's start-of-frame markers, which carry the size: C0 to CF but for the
// Huffman and arithmetic tables (C4, CC) and the reserved C8.
bool IsStartOfFrame(std::uint32_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The size the header claims, read here because stb's info call, which tries
// every format in turn, gives no reason when it refuses one. False when the
// header is cut short or names no size.
bool ClaimedSize(std::string_view bytes, Format format, long long& width, long long& height) {
  switch (format) {
    case Format::kPng:  // the IHDR chunk, always the first
      if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return false;
      width = Be32(bytes, 16);
      height = Be32(bytes, 20);
      break;
    case Format::kGif:  // the logical screen
      if (bytes.size() < 10) return false;
      width = Le16(bytes, 6);
      height = Le16(bytes, 8);
      break;
    case Format::kBmp:
      if (bytes.size() < 26) return false;
      if (Le32(bytes, 14) == 12) {  // OS/2's header, of 16-bit sizes
        width = Le16(bytes, 18);
        height = Le16(bytes, 20);
      } else {  // a negative height: rows stored top down
        width = static_cast<std::int32_t>(Le32(bytes, 18));
        height = std::abs(static_cast<long long>(static_cast<std::int32_t>(Le32(bytes, 22))));
      }
      break;
    case Format::kJpeg:
      // The markers' segments, skipped up to the first frame's.
      for (std::size_t at = 2;;) {
        if (at + 4 > bytes.size() || Byte(bytes, at) != 0xFF) return false;
        const std::uint32_t marker = Byte(bytes, at + 1);
        if (IsStartOfFrame(marker)) {
          if (at + 9 > bytes.size()) return false;
          height = Be16(bytes, at + 5);
          width = Be16(bytes, at + 7);
          break;
        }
        if (marker == 0xFF) {
          at += 1;  // a fill byte
        } else if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
          at += 2;  // a marker without a segment
        } else {
          at += 2 + Be16(bytes, at + 2);
        }
      }
      break;
    case Format::kUnknown: return false;
  }
  return width >= 1 && height >= 1;
}

// Whether the file is long enough for the pixels its header claims, where
// that is known: an uncompressed BMP stores every row, and a JPEG codes each
// 8 × 8 block of its first component in a bit at least. stb makes up whatever
// is missing, at the full cost of the claimed size, so a header alone would
// otherwise cost as much time as a real picture.
bool LongEnough(std::string_view bytes, Format format, long long width, long long height) {
  const auto size = static_cast<long long>(bytes.size());
  if (format == Format::kJpeg) return size * 8 >= (width + 7) / 8 * ((height + 7) / 8);
  if (format != Format::kBmp) return true;
  const bool os2 = Le32(bytes, 14) == 12;
  const long long bits = os2 ? Le16(bytes, 24) : size >= 30 ? Le16(bytes, 28) : 0;
  const std::uint32_t compression = os2 || size < 34 ? 0 : Le32(bytes, 30);
  if (compression != 0 && compression != 3) return true;  // stb refuses those itself
  const long long rowBytes = (width * bits + 31) / 32 * 4;
  return size >= Le32(bytes, 10) + rowBytes * height;
}

// Whether a JPEG's scans (SOS) name defined Huffman tables: a scan of DC
// coefficients (its spectral start 0) a DC table of each of its components,
// a scan of AC coefficients (its spectral end above 0) an AC table of each.
bool ScanTablesDefined(std::string_view bytes, std::size_t segment, std::size_t end,
                       const std::array<bool, 8>& defined) {
  const auto at = [&](std::size_t i) { return i < end && i < bytes.size() ? Byte(bytes, i) : 0u; };
  const std::size_t components = at(segment);
  const std::size_t spectral = segment + 1 + 2 * components;  // its start, then its end
  for (std::size_t k = 0; k < components; ++k) {
    const std::uint32_t tables = at(segment + 2 + 2 * k);  // DC number, then AC number
    const std::uint32_t dc = tables >> 4, ac = tables & 15;
    if (at(spectral) == 0 && (dc > 3 || !defined[dc])) return false;
    if (at(spectral + 1) > 0 && (ac > 3 || !defined[4 + ac])) return false;
  }
  return true;
}

// Whether every Huffman table of a JPEG, in the DHT segments before and
// between its scans, lists 256 codes at most, and whether each scan's
// tables were defined before it. A byte read past the end counts as 0, as it
// does for stb.
bool HuffmanTablesSound(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return i < bytes.size() ? Byte(bytes, i) : 0u; };
  std::array<bool, 8> defined{};  // DC tables 0-3, then AC tables 0-3
  for (std::size_t i = 2; i + 1 < bytes.size();) {
    const std::uint32_t marker = Byte(bytes, i + 1);
    if (Byte(bytes, i) != 0xFF || marker == 0x00 || marker == 0xFF) {
      i += 1;  // scan data, a stuffed 0xFF, or fill
    } else if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      i += 2;  // a marker without a segment
    } else if (marker == 0xD9) {
      return true;  // the end of the image
    } else {
      const std::size_t end = i + 2 + (at(i + 2) << 8 | at(i + 3));
      if (marker == 0xC4) {
        // Tables of class and number, 16 counts of codes by length, the codes.
        for (std::size_t table = i + 4; table < end;) {
          std::size_t codes = 0;
          for (std::size_t length = 1; length <= 16; ++length) codes += at(table + length);
          if (codes > 256) return false;
          const std::uint32_t kind = at(table);
          if ((kind >> 4) <= 1 && (kind & 15) <= 3) defined[(kind >> 4) * 4 + (kind & 15)] = true;
          table += 17 + codes;
        }
      } else if (marker == 0xDA && !ScanTablesDefined(bytes, i + 4, end, defined)) {
        return false;
      }
      i = end;
    }
  }
  return true;
}

// Whether a PNG's first data chunk holds data.
bool FirstDataChunkFilled(std::string_view bytes) {
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint32_t length = Be32(bytes, at);  // then type, data and CRC
    if (bytes.substr(at + 4, 4) == "IDAT") return length > 0;
    if (length > bytes.size() - at) return true;  // cut short: stb finds it
    at += 12 + length;
  }
  return true;
}

// Inputs that reach flaws of stb_image 2.27 (Debian 12's), refused as damage
// before it sees them: a JPEG Huffman table of more than 256 codes, which it
// writes past its tables, a JPEG scan whose Huffman table was never defined,
// which it reads uninitialised (and indexes with), and an empty first PNG
// data chunk, which it copies from a null pointer. No encoder writes any.
bool ClearOfStbFlaws(std::string_view bytes, Format format) {
  if (format == Format::kJpeg) return HuffmanTablesSound(bytes);
  if (format == Format::kPng) return FirstDataChunkFilled(bytes);
  return true;
}

bool WithinLimits(long long width, long long height) {
  return width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// Why stb failed, in ToPalmBitmaps' words: its "outofmem" (the budget spent)
// and "too large" (sizes that overflow) are the picture's size, anything
// else is damage.
const char* StbFailure() {
  const char* why = stbi_failure_reason();
  if (why != nullptr && (std::strcmp(why, "too large") == 0 || std::strcmp(why, "outofmem") == 0)) {
    return "picture too large";
  }
  return "damaged picture";
}

// sRGB levels as light (0-65535) and light (4096 steps) as sRGB levels, for
// averaging light as stbir does.
struct LightTables {
  std::array<std::uint32_t, 256> light{};
  std::array<stbi_uc, 4096> level{};

  LightTables() {
    for (int i = 0; i < 256; ++i) {
      const double v = i / 255.0;
      const double l = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      light[i] = static_cast<std::uint32_t>(std::lround(65535 * l));
    }
    for (int i = 0; i < 4096; ++i) {
      const double l = i / 4095.0;
      const double v = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
      level[i] = static_cast<stbi_uc>(std::lround(255 * v));
    }
  }
};

// The picture shrunk by whole blocks of `factor` × `factor` pixels (fewer at
// the right and bottom edges), each block the average of its light weighted
// by opacity. A large reduction starts with it: it costs a few additions a
// pixel where stbir's filter, left under twice the final width, costs far more.
std::vector<stbi_uc> ShrinkByBlocks(const stbi_uc* pixels, int width, int height, int channels,
                                    int factor, int& shrunkWidth, int& shrunkHeight) {
  static const LightTables tables;
  const int colors = channels <= 2 ? 1 : 3;
  const bool hasAlpha = channels % 2 == 0;
  shrunkWidth = (width + factor - 1) / factor;
  shrunkHeight = (height + factor - 1) / factor;
  std::vector<stbi_uc> shrunk(static_cast<std::size_t>(shrunkWidth) * shrunkHeight * channels);
  // By block of the row: light × opacity for each colour, then opacity.
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(shrunkWidth) * 4);
  for (int row = 0; row < shrunkHeight; ++row) {
    std::fill(sums.begin(), sums.end(), 0);
    const int top = row * factor;
    const int rows = std::min(factor, height - top);
    for (int y = top; y < top + rows; ++y) {
      const stbi_uc* p = pixels + static_cast<std::size_t>(y) * width * channels;
      for (int block = 0; block < shrunkWidth; ++block) {
        std::uint64_t* sum = &sums[static_cast<std::size_t>(block) * 4];
        const int columns = std::min(factor, width - block * factor);
        for (int x = 0; x < columns; ++x, p += channels) {
          const std::uint32_t alpha = hasAlpha ? p[channels - 1] : 255;
          for (int c = 0; c < colors; ++c) sum[c] += std::uint64_t{tables.light[p[c]]} * alpha;
          sum[3] += alpha;
        }
      }
    }
    stbi_uc* out = shrunk.data() + static_cast<std::size_t>(row) * shrunkWidth * channels;
    for (int block = 0; block < shrunkWidth; ++block, out += channels) {
      const std::uint64_t* sum = &sums[static_cast<std::size_t>(block) * 4];
      for (int c = 0; c < colors; ++c) {
        const std::uint64_t light = sum[3] == 0 ? 0 : sum[c] / sum[3];
        out[c] = tables.level[static_cast<std::size_t>((light * 4095 + 32767) / 65535)];
      }
      if (hasAlpha) {
        const std::uint64_t count =
            static_cast<std::uint64_t>(std::min(factor, width - block * factor)) * rows;
        out[channels - 1] = static_cast<stbi_uc>((sum[3] + count / 2) / count);
      }
    }
  }
  return shrunk;
}

int OverWhite(int channel, int alpha) {
  return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
}

}  // namespace

bool DecodeForWidth(std::string_view encoded, int maxWidth, RgbPicture& picture,
                    std::string& reason) {
  picture = RgbPicture();
  const Format format = FormatOf(encoded);
  if (format == Format::kUnknown) {
    reason = "unknown picture format";
    return false;
  }
  long long claimedWidth = 0;
  long long claimedHeight = 0;
  if (!ClaimedSize(encoded, format, claimedWidth, claimedHeight) ||
      !ClearOfStbFlaws(encoded, format)) {
    reason = "damaged picture";
    return false;
  }
  if (!WithinLimits(claimedWidth, claimedHeight) ||
      encoded.size() > static_cast<std::size_t>(INT_MAX)) {
    reason = "picture too large";
    return false;
  }
  if (!LongEnough(encoded, format, claimedWidth, claimedHeight)) {
    reason = "damaged picture";
    return false;
  }
  const auto* bytes = reinterpret_cast<const stbi_uc*>(encoded.data());
  const int length = static_cast<int>(encoded.size());

  // stb reads the header again, checking more of it, before it decodes.
  const DecodeBudget budget;
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
    reason = "damaged picture";
    return false;
  }
  if (width < 1 || height < 1 || !WithinLimits(width, height)) {
    reason = "picture too large";  // stb found another size than ours
    return false;
  }
  const std::unique_ptr<stbi_uc, StbFree> decoded(
      stbi_load_from_memory(bytes, length, &width, &height, &channels, 0));
  if (!decoded) {
    reason = StbFailure();
    return false;
  }
  if (width < 1 || height < 1 || !WithinLimits(width, height) || channels < 1 || channels > 4) {
    reason = "damaged picture";  // the pixels disagree with the header
    return false;
  }

  const stbi_uc* pixels = decoded.get();
  int outWidth = width;
  int outHeight = height;
  std::vector<stbi_uc> shrunk;
  std::vector<stbi_uc> scaled;
  if (width > maxWidth) {
    outWidth = maxWidth;
    outHeight = static_cast<int>(std::max<long long>(
        1, (2LL * height * maxWidth + width) / (2LL * width)));  // rounded to nearest
    int fromWidth = width;
    int fromHeight = height;
    if (const int factor = width / maxWidth; factor >= 2) {
      shrunk = ShrinkByBlocks(pixels, width, height, channels, factor, fromWidth, fromHeight);
      pixels = shrunk.data();
    }
    if (fromWidth != outWidth || fromHeight != outHeight) {
      scaled.resize(static_cast<std::size_t>(outWidth) * outHeight * channels);
      // Colours are averaged as light (sRGB decoded), weighted by their
      // opacity, so that transparent pixels lend no colour to their neighbours.
      const int alpha = channels == 2 ? 1 : channels == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE;
      if (!stbir_resize_uint8_generic(pixels, fromWidth, fromHeight, 0, scaled.data(), outWidth,
                                      outHeight, 0, channels, alpha, 0, STBIR_EDGE_CLAMP,
                                      STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_SRGB, nullptr)) {
        reason = "picture too large";  // its working memory was over the budget
        return false;
      }
      pixels = scaled.data();
    }
  }

  const std::size_t count = static_cast<std::size_t>(outWidth) * outHeight;
  picture.width = outWidth;
  picture.height = outHeight;
  picture.rgb.resize(count * 3);
  std::uint8_t* out = picture.rgb.data();
  for (std::size_t i = 0; i < count; ++i, pixels += channels, out += 3) {
    const bool grey = channels <= 2;
    const int alpha = channels == 2 ? pixels[1] : channels == 4 ? pixels[3] : 255;
    out[0] = static_cast<std::uint8_t>(OverWhite(pixels[0], alpha));
    out[1] = static_cast<std::uint8_t>(OverWhite(pixels[grey ? 0 : 1], alpha));
    out[2] = static_cast<std::uint8_t>(OverWhite(pixels[grey ? 0 : 2], alpha));
  }
  return true;
}

}  // namespace morvanedoc
