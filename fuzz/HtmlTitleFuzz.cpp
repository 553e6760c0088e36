// The title of an HTML page from anywhere.
#include "convert/Naming.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fake::World& world = fuzz::FreshWorld();
  world.AddFile("C:\\Docs\\page.html", std::string(fuzz::Bytes(data, size)));
  std::string title;
  if (ReadHtmlTitle("C:\\Docs\\page.html", title)) {
    FUZZ_CHECK(!title.empty() && title.size() <= 1000);
    FUZZ_CHECK(static_cast<unsigned char>(title.front()) > ' ');
    FUZZ_CHECK(static_cast<unsigned char>(title.back()) > ' ');
  }
  const std::string made = MakeTitle("C:\\Docs\\page.html");
  FUZZ_CHECK(!made.empty() && made.size() <= 29);
  return 0;
}
