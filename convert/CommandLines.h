#pragma once
// The command line that starts the converter.
#include <string>

// The converter's command line for a control file.
std::string ConverterCommandLine(const std::string& converter, const std::string& controlFile);
