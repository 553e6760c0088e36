#pragma once
// Turns a square picture drawn in text into a Windows icon file (.ico) that
// holds it at several sizes, 16 colours (4 bits per pixel) with a
// transparency mask: small, so that the program carrying it stays small.
//
// The text: '#' starts a comment line; "<char> RRGGBB" or "<char> none"
// gives a character its colour (at most 15 colours besides "none"); every
// other non-empty line is one row of pixels, one character each.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace icongen {

struct Picture {
  int size = 0;                // width and height
  std::vector<uint32_t> argb;  // rows top to bottom; alpha 0 is transparent
};

// The picture, or nothing with `error` set.
std::optional<Picture> ParsePicture(const std::string& text, std::string& error);

// The .ico bytes: one image per size, each pixel scaled to a square of
// size / picture.size pixels (sizes must be multiples of the picture's).
std::string IconFile(const Picture& picture, const std::vector<int>& sizes);

}  // namespace icongen
