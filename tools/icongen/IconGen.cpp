#include "IconGen.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace icongen {
namespace {

void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool IsColourLine(const std::string& line) {
  return line.size() >= 3 && line[1] == ' ' && line[2] != ' ';
}

std::optional<uint32_t> ParseColour(const std::string& value) {
  if (value == "none") return 0u;
  if (value.size() != 6 || value.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    return std::nullopt;
  }
  return 0xFF000000u | static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 16));
}

constexpr int kBitsPerPixel = 4;
constexpr std::size_t kPaletteSize = 16;

// Transparent pixels take palette entry 0 (black, hidden by the mask).
std::vector<uint32_t> Palette(const Picture& picture) {
  std::vector<uint32_t> palette{0};
  for (uint32_t argb : picture.argb) {
    if (std::find(palette.begin(), palette.end(), argb) == palette.end()) palette.push_back(argb);
  }
  return palette;
}

// One image of the icon: the header, the palette, the pixels' palette
// indexes bottom-up, then the mask (1 = transparent) bottom-up, each row
// padded to 32 bits.
std::string Image(const Picture& picture, const std::vector<uint32_t>& palette, int size) {
  const int scale = size / picture.size;
  auto pixel = [&](int x, int y) { return picture.argb[(y / scale) * picture.size + x / scale]; };
  auto index = [&](int x, int y) {
    return static_cast<unsigned>(std::find(palette.begin(), palette.end(), pixel(x, y)) -
                                 palette.begin());
  };
  const int colourStride = (size * kBitsPerPixel + 31) / 32 * 4;
  const int maskStride = (size + 31) / 32 * 4;
  std::string image;
  Put32(image, 40);
  Put32(image, static_cast<uint32_t>(size));
  Put32(image, static_cast<uint32_t>(size * 2));  // colour and mask halves
  Put16(image, 1);
  Put16(image, kBitsPerPixel);
  Put32(image, 0);  // uncompressed
  Put32(image, static_cast<uint32_t>((colourStride + maskStride) * size));
  Put32(image, 0);
  Put32(image, 0);
  Put32(image, kPaletteSize);
  Put32(image, 0);
  for (std::size_t i = 0; i < kPaletteSize; ++i) {
    Put32(image, i < palette.size() ? palette[i] & 0xFFFFFF : 0);  // blue, green, red, 0
  }
  for (int y = size - 1; y >= 0; --y) {
    std::string row(static_cast<std::size_t>(colourStride), '\0');
    for (int x = 0; x < size; ++x) {
      row[static_cast<std::size_t>(x / 2)] |=
          static_cast<char>(index(x, y) << (x % 2 == 0 ? 4 : 0));
    }
    image += row;
  }
  for (int y = size - 1; y >= 0; --y) {
    std::string row(static_cast<std::size_t>(maskStride), '\0');
    for (int x = 0; x < size; ++x) {
      if ((pixel(x, y) >> 24) == 0)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
    image += row;
  }
  return image;
}

}  // namespace

std::optional<Picture> ParsePicture(const std::string& text, std::string& error) {
  std::map<char, uint32_t> colours;
  std::vector<std::string> rows;
  for (const std::string& line : Lines(text)) {
    if (line.empty() || line[0] == '#') continue;
    if (IsColourLine(line)) {
      const auto colour = ParseColour(line.substr(2));
      if (!colour) {
        error = "bad colour: " + line;
        return std::nullopt;
      }
      colours[line[0]] = *colour;
    } else {
      rows.push_back(line);
    }
  }
  Picture picture;
  picture.size = static_cast<int>(rows.size());
  for (const std::string& row : rows) {
    if (row.size() != rows.size()) {
      error = "the picture is not square: " + row;
      return std::nullopt;
    }
    for (char c : row) {
      const auto colour = colours.find(c);
      if (colour == colours.end()) {
        error = std::string("no colour for '") + c + "'";
        return std::nullopt;
      }
      picture.argb.push_back(colour->second);
    }
  }
  if (picture.size == 0) {
    error = "no picture";
    return std::nullopt;
  }
  if (Palette(picture).size() > kPaletteSize) {
    error = "more than 15 colours";
    return std::nullopt;
  }
  return picture;
}

std::string IconFile(const Picture& picture, const std::vector<int>& sizes) {
  std::string header, images;
  Put16(header, 0);
  Put16(header, 1);  // an icon
  Put16(header, static_cast<unsigned>(sizes.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * sizes.size());
  const std::vector<uint32_t> palette = Palette(picture);
  for (int size : sizes) {
    const std::string image = Image(picture, palette, size);
    header += static_cast<char>(size >= 256 ? 0 : size);
    header += static_cast<char>(size >= 256 ? 0 : size);
    header += static_cast<char>(kPaletteSize);
    header += '\0';
    Put16(header, 1);  // planes
    Put16(header, kBitsPerPixel);
    Put32(header, static_cast<uint32_t>(image.size()));
    Put32(header, offset);
    offset += static_cast<uint32_t>(image.size());
    images += image;
  }
  return header + images;
}

}  // namespace icongen
