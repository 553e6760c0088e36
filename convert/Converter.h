#pragma once
// Running the converter and the handheld desktop's install tool.
#include <string>

// `program` in double quotes, so that a path with spaces can never start a
// shorter program name; a path that is quoted already stays as it is.
std::string QuoteProgram(const std::string& program);

// The converter's command line for a control file.
std::string ConverterCommandLine(const std::string& converter, const std::string& controlFile);

// The install tool's command line for a database.
std::string InstallToolCommandLine(const std::string& palmPath, const std::string& database);
