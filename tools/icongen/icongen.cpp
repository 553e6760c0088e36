#include "icongen.h"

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

bool IsColourLine(const std::string& line) { return line.size() >= 3 && line[1] == ' ' && line[2] != ' '; }

std::optional<uint32_t> ParseColour(const std::string& value) {
  if (value == "none") return 0u;
  if (value.size() != 6 || value.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    return std::nullopt;
  }
  return 0xFF000000u | static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 16));
}

// One image of the icon: the header, the colour pixels bottom-up, then the
// mask (1 = transparent) bottom-up with rows padded to 32 bits.
std::string Image(const Picture& picture, int size) {
  const int scale = size / picture.size;
  auto pixel = [&](int x, int y) { return picture.argb[(y / scale) * picture.size + x / scale]; };
  const int maskStride = (size + 31) / 32 * 4;
  std::string image;
  Put32(image, 40);
  Put32(image, static_cast<uint32_t>(size));
  Put32(image, static_cast<uint32_t>(size * 2));  // colour and mask halves
  Put16(image, 1);
  Put16(image, 32);
  Put32(image, 0);  // uncompressed
  Put32(image, static_cast<uint32_t>(size * size * 4 + maskStride * size));
  for (int i = 0; i < 4; ++i) Put32(image, 0);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) Put32(image, pixel(x, y));
  }
  for (int y = size - 1; y >= 0; --y) {
    std::string row(static_cast<std::size_t>(maskStride), '\0');
    for (int x = 0; x < size; ++x) {
      if ((pixel(x, y) >> 24) == 0) row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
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
  if (picture.size == 0) error = "no picture";
  return picture.size == 0 ? std::nullopt : std::optional<Picture>(picture);
}

std::string IconFile(const Picture& picture, const std::vector<int>& sizes) {
  std::string header, images;
  Put16(header, 0);
  Put16(header, 1);  // an icon
  Put16(header, static_cast<unsigned>(sizes.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * sizes.size());
  for (int size : sizes) {
    const std::string image = Image(picture, size);
    header += static_cast<char>(size >= 256 ? 0 : size);
    header += static_cast<char>(size >= 256 ? 0 : size);
    header += '\0';  // no palette
    header += '\0';
    Put16(header, 1);   // planes
    Put16(header, 32);  // bits per pixel
    Put32(header, static_cast<uint32_t>(image.size()));
    Put32(header, offset);
    offset += static_cast<uint32_t>(image.size());
    images += image;
  }
  return header + images;
}

}  // namespace icongen
