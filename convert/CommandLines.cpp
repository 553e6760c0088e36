#include "convert/CommandLines.h"

#include "paths/Paths.h"

std::string ConverterCommandLine(const std::string& converter, const std::string& controlFile) {
  return QuoteProgram(converter) + " -Hs -x \"" + controlFile + "\"";
}
