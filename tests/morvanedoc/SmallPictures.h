#pragma once
// Small pictures made in the tests by stb's encoder, and their bytes as a
// rich-text document writes a picture's data.
#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace picturetest {

inline void AppendTo(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

// Grey stripes, `width` × `height` pixels of RGB.
inline std::vector<std::uint8_t> Stripes(int width, int height) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * 3; ++x) pixels.push_back(y % 2 ? 0x40 : 0xC0);
  return pixels;
}

inline std::string Png(int width, int height) {
  std::string bytes;
  stbi_write_png_to_func(AppendTo, &bytes, width, height, 3, Stripes(width, height).data(),
                         width * 3);
  return bytes;
}

inline std::string Jpeg(int width, int height) {
  std::string bytes;
  stbi_write_jpg_to_func(AppendTo, &bytes, width, height, 3, Stripes(width, height).data(), 90);
  return bytes;
}

// Two hex digits a byte, in lines of 64 digits.
inline std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 32 == 0) hex += "\r\n";
    hex.push_back(kDigits[static_cast<unsigned char>(bytes[i]) >> 4]);
    hex.push_back(kDigits[static_cast<unsigned char>(bytes[i]) & 15]);
  }
  return hex;
}

}  // namespace picturetest
