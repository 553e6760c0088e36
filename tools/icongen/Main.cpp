// icongen PICTURE.txt OUTPUT.ico SIZE...: see IconGen.h.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "IconGen.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: icongen PICTURE.txt OUTPUT.ico SIZE...\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto picture = icongen::ParsePicture(text.str(), error);
  if (!in || !picture) {
    std::fprintf(stderr, "icongen: %s: %s\n", argv[1], in ? error.c_str() : "cannot read");
    return 1;
  }
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0 || size % picture->size != 0) {
      std::fprintf(stderr, "icongen: %s is not a multiple of %d\n", argv[i], picture->size);
      return 1;
    }
    sizes.push_back(size);
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << icongen::IconFile(*picture, sizes);
  return out ? 0 : 1;
}
