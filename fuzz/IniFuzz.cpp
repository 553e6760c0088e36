// Morvane.ini as anyone may have left it, read into the settings.
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fake::World& world = fuzz::FreshWorld();
  world.AddFile("C:\\Apps\\Morvane.ini", std::string(fuzz::Bytes(data, size)));
  LoadOptions();
  FUZZ_CHECK(!Options.ISiloPath.empty() && Options.ISiloPath.size() <= 259);
  return 0;
}
