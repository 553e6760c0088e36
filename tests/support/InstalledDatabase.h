#pragma once
// The databases a run left behind, read back by the reader that shares no
// code with the writer.
#include <optional>
#include <string>

#include "tools/pdbinfo/PdbReader.h"

namespace support {

// The database in the file at `path`; nothing, with the reader's complaint
// (or that the file is missing) in `error`, when it cannot be read.
std::optional<pdbreader::Database> ReadDatabaseFile(const std::string& path, std::string& error);

// The one file in `folder` read as a database; nothing, with what is wrong
// in `error`, when the folder holds another number of files or that one
// cannot be read.
std::optional<pdbreader::Database> ReadOnlyDatabaseIn(const std::string& folder,
                                                      std::string& error);

}  // namespace support
