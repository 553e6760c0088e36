/*
 * Reads databases back through pdbreader. A file's bytes are copied into a byte vector for
 * ReadDatabase, and the path is put in front of any error. A folder is read only when it holds
 * exactly one file.
 */
#include "InstalledDatabase.h"

#include <cstdint>
#include <vector>

#include "TestFiles.h"

namespace support {

std::optional<pdbreader::Database> ReadDatabaseFile(const std::string& path, std::string& error) {
  const std::string bytes = ReadWholeFile(path);
  pdbreader::Database database;
  if (!pdbreader::ReadDatabase(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), database,
                               error)) {
    // With the path in front, the error names which file failed.
    error = path + ": " + error;
    return std::nullopt;
  }
  return database;
}

std::optional<pdbreader::Database> ReadOnlyDatabaseIn(const std::string& folder,
                                                      std::string& error) {
  const std::vector<std::string> files = ListDir(folder);
  // Zero files and several files both fail, with the count in the error, e.g. "2 databases
  // installed".
  if (files.size() != 1) {
    error = std::to_string(files.size()) + " databases installed";
    return std::nullopt;
  }
  return ReadDatabaseFile(folder + "\\" + files[0], error);
}

}  // namespace support
