#pragma once
#include <string>

// Deletes the files matching the mask; folders and system files are spared,
// failures ignored.
void DeleteFilesByMask(const std::string& mask);
