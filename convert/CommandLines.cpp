#include "convert/CommandLines.h"

#include "paths/Paths.h"

std::string ConverterCommandLine(const std::string& converter, const std::string& controlFile) {
  return QuoteProgram(converter) + " -Hs -x \"" + controlFile + "\"";
}

std::string InstallToolCommandLine(const std::string& palmPath, const std::string& database) {
  return QuoteProgram(palmPath + "\\instapp.exe") + " \"" + database + "\"";
}
