#pragma once
// The command lines that start the converter and the handheld desktop's
// install tool.
#include <string>

// The converter's command line for a control file.
std::string ConverterCommandLine(const std::string& converter, const std::string& controlFile);

// The install tool's command line for a database.
std::string InstallToolCommandLine(const std::string& palmPath, const std::string& database);
