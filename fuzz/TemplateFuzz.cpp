// A control-file template as a user may have edited it, through a whole
// conversion: loading, the three replacement chains and the control file.
#include "convert/ConvertAndInstall.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fake::World& world = fuzz::FreshWorld();
  world.AddFile("C:\\Apps\\template.ixl", std::string(fuzz::Bytes(data, size)));
  world.AddFile("C:\\Docs\\page.html", "<title>Page</title>");
  bool started = false;
  world.programs = [&](const std::string&) {
    started = true;
    // The converter only runs on a control file with all three lines filled.
    const std::string control = world.FileContent("C:\\Temp\\isiloconvert324.ixl");
    FUZZ_CHECK(control.find("<Path>C:\\Docs\\page.html</Path>") != std::string::npos);
    FUZZ_CHECK(control.find("<Title>Page") != std::string::npos);
    return std::optional<fake::ProgramScript>(fake::ProgramScript{});
  };
  ConvertAndInstall("C:\\Docs\\page.html");
  // Every run ends in exactly one message: a template error, or the missing output.
  FUZZ_CHECK(world.messages.size() == 1);
  FUZZ_CHECK(started == (world.messages[0].text == "Unable to convert document with ISiloX."));
  return 0;
}
