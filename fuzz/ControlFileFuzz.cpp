// A control file as a user may have edited it, through a whole converter
// run: every source it names exists, so whatever it says, the run either
// writes each database it promises or reports why in single lines and
// leaves no file behind.
#include <map>

#include "fuzz/Fuzz.h"
#include "morvanedoc/Run.h"

namespace {

class MemoryIo final : public morvanedoc::Io {
 public:
  explicit MemoryIo(std::string control) { files_["control.ixl"] = std::move(control); }

  morvanedoc::IoError ReadFile(const std::string& path, std::string& bytes) override {
    const auto found = files_.find(path);
    bytes =
        found != files_.end() ? found->second : "<title>Any</title><h1>Page</h1>text of " + path;
    return morvanedoc::IoError::kNone;
  }
  morvanedoc::IoError WriteFile(const std::string& path,
                                std::span<const std::uint8_t> bytes) override {
    files_[path].assign(bytes.begin(), bytes.end());
    return morvanedoc::IoError::kNone;
  }
  morvanedoc::IoError MoveReplacing(const std::string& from, const std::string& to) override {
    if (!files_.count(from)) return morvanedoc::IoError::kNotFound;
    files_[to] = files_[from];
    files_.erase(from);
    return morvanedoc::IoError::kNone;
  }
  void RemoveFile(const std::string& path) override { files_.erase(path); }
  void ReportError(const std::string& line) override { lines_.push_back(line); }
  std::uint32_t RunId() override { return 7; }
  unsigned AnsiCodePage() override { return 1252; }
  std::uint32_t PalmTime() override { return 0; }

  std::size_t FileCount() const { return files_.size(); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::map<std::string, std::string> files_;
  std::vector<std::string> lines_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryIo io{std::string(fuzz::Bytes(data, size))};
  const int exitCode = morvanedoc::RunConverter({"-Hs", "-x", "control.ixl"}, io);
  FUZZ_CHECK((exitCode == morvanedoc::kExitOk) == io.Lines().empty());
  for (const std::string& line : io.Lines()) {
    FUZZ_CHECK(!line.empty() && line.find_first_of("\r\n") == std::string::npos);
  }
  // A control file it cannot read leaves only itself.
  if (exitCode == morvanedoc::kExitBadControlFile) FUZZ_CHECK(io.FileCount() == 1);
  return 0;
}
