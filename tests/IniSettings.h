#pragma once
// The settings as Morvane.ini holds them, for tests on both sides: keys in
// the order the program writes them, so that a save rewrites in place.
#include <string>

struct IniSettings {
  std::string converter;
  bool html, lineBreaks, justCopy, fileName, limitTitle, pressButtons, english;
  const char* documentFormat = "PalmDOC";  // as written; nullptr: no such key

  std::string Ini() const {
    auto flag = [](bool on) { return on ? "1" : "0"; };
    std::string ini = "[Options]\r\nISiloPath=" + converter + "\r\nUse HTML=" + flag(html) +
                      "\r\nRemove line breaks=" + flag(lineBreaks) +
                      "\r\nJust copy=" + flag(justCopy) + "\r\nUseFileName=" + flag(fileName) +
                      "\r\nLimitTitle=" + flag(limitTitle) +
                      "\r\nPressButtons=" + flag(pressButtons) +
                      "\r\nEnglishPDBFilename=" + flag(english) + "\r\n";
    if (documentFormat) ini += std::string("DocumentFormat=") + documentFormat + "\r\n";
    return ini;
  }
};
