#include "convert/Converter.h"

std::string QuoteProgram(const std::string& program) {
  const bool quoted = program.size() >= 2 && program.front() == '"' && program.back() == '"';
  return quoted ? program : "\"" + program + "\"";
}

std::string ConverterCommandLine(const std::string& converter, const std::string& controlFile) {
  return QuoteProgram(converter) + " -Hs -x \"" + controlFile + "\"";
}

std::string InstallToolCommandLine(const std::string& palmPath, const std::string& database) {
  return QuoteProgram(palmPath + "\\instapp.exe") + " \"" + database + "\"";
}
