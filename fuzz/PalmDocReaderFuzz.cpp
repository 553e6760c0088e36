// A damaged or foreign .pdb file, and a damaged compressed record, read back
// by the decoder the tests and the demo use.
#include <span>

#include "fuzz/Fuzz.h"
#include "tools/pdbinfo/PdbReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  pdbreader::Database database;
  std::string error;
  if (pdbreader::ReadDatabase(bytes, database, error)) {
    for (const auto& bookmark : database.bookmarks)
      FUZZ_CHECK(bookmark.offset <= database.text.size());
  } else {
    FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
  }
  // A record expands at most eight-fold (a two-byte code gives ten bytes).
  if (const auto record = pdbreader::DecompressRecord(bytes))
    FUZZ_CHECK(record->size() <= 8 * size);
  return 0;
}
