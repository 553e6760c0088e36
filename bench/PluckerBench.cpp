// Prints how fast MorvaneDoc turns a rich web page into a Plucker document:
// about 1 MB of generated English prose in sections with headings, emphasis,
// in-page links and a table each, and 50 pictures beside the page (25 JPEG
// photographs of 640x480 and 25 PNG drawings of 300x200, each scaled to the
// handheld's width and dithered). The time is the whole run in process:
// control file, page, pictures, document written. With a folder, also
// writes the page and its pictures there, to convert them with other tools:
// plucker_bench [folder]   (then e.g. ebook-convert folder/page.html x.mobi)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "MemoryIo.h"
#include "SampleTexts.h"
#include "morvanedoc/Run.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

constexpr int kSections = 50;  // one picture each
constexpr std::size_t kSectionText = 20 * 1024;
constexpr int kRuns = 5;

void Append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::string*>(context);
  bytes->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A smooth gradient with a little noise, as a photograph compresses, or a
// few flat bands, as a drawing does.
std::string Picture(int number) {
  const bool photo = number % 2 == 0;
  const int width = photo ? 640 : 300, height = photo ? 480 : 200;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
  unsigned noise = 2463534242u + static_cast<unsigned>(number);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
      unsigned char* pixel = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
      if (photo) {
        pixel[0] = static_cast<unsigned char>(x * 255 / width / 2 + (noise & 15) + number);
        pixel[1] = static_cast<unsigned char>(y * 255 / height / 2 + 60 + (noise >> 8 & 15));
        pixel[2] = static_cast<unsigned char>(200 - y * 100 / height);
      } else {
        const int band = (x / 40 + y / 40 + number) % 4;
        pixel[0] = static_cast<unsigned char>(band * 80);
        pixel[1] = static_cast<unsigned char>(255 - band * 60);
        pixel[2] = static_cast<unsigned char>(band == 2 ? 255 : 40);
      }
    }
  }
  std::string bytes;
  if (photo)
    stbi_write_jpg_to_func(Append, &bytes, width, height, 3, rgb.data(), 85);
  else
    stbi_write_png_to_func(Append, &bytes, width, height, 3, rgb.data(), width * 3);
  return bytes;
}

std::string PictureName(int number) {
  return "pictures\\p" + std::to_string(number) + (number % 2 == 0 ? ".jpg" : ".png");
}

std::string Section(int number) {
  const std::string id = "s" + std::to_string(number);
  std::string html = "<h2 id=\"" + id + "\">Section " + std::to_string(number) + "</h2>\n<p>";
  const std::string prose = samples::EnglishProse(kSectionText, static_cast<unsigned>(number));
  std::size_t words = 0;
  for (char c : prose) {
    if (c == '\n') {
      html += "</p>\n<p>";
    } else if (c == '&' || c == '<') {
      html += c == '&' ? "&amp;" : "&lt;";
    } else if (c == ' ' && ++words % 40 == 0) {
      html += words % 80 == 0 ? " <b>note</b> " : " <a href=\"#s1\">back to the start</a> ";
    } else {
      html.push_back(c);
    }
  }
  std::string picture = PictureName(number);
  std::replace(picture.begin(), picture.end(), '\\', '/');
  html += "</p>\n<p><img src=\"" + picture + "\" alt=\"Picture " + std::to_string(number) +
          "\"></p>\n<table><tr><th>Item</th><th>Count</th></tr><tr><td>apples</td><td>" +
          std::to_string(number) + "</td></tr></table>\n";
  return html;
}

std::string Page() {
  std::string html = "<html><head><title>Bench page</title></head><body>\n<h1>Bench page</h1>\n";
  for (int i = 1; i <= kSections; ++i) html += Section(i);
  return html + "</body></html>\n";
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void WriteFolder(const std::filesystem::path& folder, const morvanedoc::MemoryIo& io) {
  std::filesystem::create_directories(folder / "pictures");
  for (const auto& [path, bytes] : io.files) {
    if (path.rfind("C:\\in\\", 0) != 0) continue;
    std::string relative = path.substr(6);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::ofstream(folder / relative, std::ios::binary) << bytes;
  }
}

}  // namespace

int main(int argc, char** argv) {
  morvanedoc::MemoryIo io;
  io.everyFolderExists = true;
  io.settings = "[Options]\r\nDocumentFormat=Plucker\r\n";
  io.files["C:\\in\\page.html"] = Page();
  std::size_t pictureBytes = 0;
  for (int i = 1; i <= kSections; ++i) {
    io.files["C:\\in\\" + PictureName(i)] = Picture(i);
    pictureBytes += io.files["C:\\in\\" + PictureName(i)].size();
  }
  io.files["C:\\in\\job.ixl"] =
      "<?xml version=\"1.0\"?><iSiloXDocument><Source><Sources><Path>C:\\in\\page.html</Path>"
      "</Sources></Source><Destination><Title>Bench</Title><Files><Path>C:\\out\\page.pdb"
      "</Path></Files></Destination></iSiloXDocument>";
  if (argc > 1) WriteFolder(argv[1], io);

  std::vector<double> seconds;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    if (morvanedoc::RunConverter({"-x", "C:\\in\\job.ixl"}, io) != morvanedoc::kExitOk) {
      std::fprintf(stderr, "plucker_bench: %s\n", io.errors.empty() ? "" : io.errors[0].c_str());
      return 1;
    }
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const double median = Median(seconds);
  std::printf("page: %zu bytes of HTML, %d pictures of %zu bytes\n",
              io.files["C:\\in\\page.html"].size(), kSections, pictureBytes);
  std::printf("Plucker document: %zu bytes\n", io.files["C:\\out\\page.pdb"].size());
  std::printf("page to document: %.1f ms (median of %d)\n", median * 1000, kRuns);
  return 0;
}
