// A control file as a user may have edited it, through a whole converter
// run: every source it names exists, so whatever it says, the run either
// writes each database it promises or reports why in single lines and
// leaves no file behind.
#include "fuzz/Fuzz.h"
#include "morvanedoc/Run.h"
#include "tests/morvanedoc/MemoryIo.h"

namespace {

// Every source the control file names exists, and every folder.
class AnySourceIo final : public morvanedoc::MemoryIo {
 public:
  explicit AnySourceIo(std::string control) {
    files["control.ixl"] = std::move(control);
    everyFolderExists = true;
  }

  morvanedoc::IoError ReadFile(const std::string& path, std::string& bytes) override {
    if (files.count(path)) return MemoryIo::ReadFile(path, bytes);
    bytes = "<title>Any</title><h1>Page</h1>text of " + path;
    return morvanedoc::IoError::kNone;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AnySourceIo io{std::string(fuzz::Bytes(data, size))};
  const int exitCode = morvanedoc::RunConverter({"-Hs", "-x", "control.ixl"}, io);
  FUZZ_CHECK((exitCode == morvanedoc::kExitOk) == io.errors.empty());
  for (const std::string& line : io.errors) {
    FUZZ_CHECK(!line.empty() && line.find_first_of("\r\n") == std::string::npos);
  }
  // A control file it cannot read leaves only itself.
  if (exitCode == morvanedoc::kExitBadControlFile) FUZZ_CHECK(io.files.size() == 1);
  return 0;
}
