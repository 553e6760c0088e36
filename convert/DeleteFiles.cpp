#include "convert/DeleteFiles.h"

#include <vector>

#include "os/Files.h"
#include "paths/Paths.h"

void DeleteFilesByMask(const std::string& mask) {
  const std::vector<std::string> names = os::FindFileNames(mask);
  const std::string dir = DirPart(mask);
  for (const std::string& name : names) os::RemoveFile(dir + name);
}
