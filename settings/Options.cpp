/*
 * Loads and saves the global Options record from the INI file beside the program. The boolean
 * fields all go through the kFlagKeys table of member pointers, so loading and saving touch the
 * same keys in the same order. The converter path and the document format are handled on their
 * own. When no converter is configured, the working folder, PATH and the program's folder are
 * searched for one.
 */
#include "settings/Options.h"

#include <algorithm>

#include "os/Files.h"
#include "os/Profile.h"
#include "os/System.h"
#include "paths/Paths.h"

TOptionsRec Options;

namespace {

constexpr const char* kSection = "Options";
constexpr const char* kConverterName = "ISiloX.exe";
constexpr const char* kOwnConverterName = "MorvaneDoc.exe";
constexpr unsigned kPathBufferSize = 260;
constexpr const char* kFormatKey = "DocumentFormat";
constexpr const char* kPluckerValue = "Plucker";
constexpr const char* kPalmDocValue = "PalmDOC";

struct FlagKey {
  const char* key;
  bool TOptionsRec::*field;
  int fallback;
};

// The integer keys, in the order they are read and written.
constexpr FlagKey kFlagKeys[] = {
    {"Use HTML", &TOptionsRec::UseHtml, 1},
    {"Remove line breaks", &TOptionsRec::RemoveLineBreaks, 1},
    {"Just copy", &TOptionsRec::JustCopy, 0},
    {"UseFileName", &TOptionsRec::UseFileName, 0},
    {"LimitTitle", &TOptionsRec::LimitTitle, 1},
    {"PressButtons", &TOptionsRec::PressButtons, 1},
    {"EnglishPDBFilename", &TOptionsRec::EnglishPdbFilename, 1},
};

std::string JoinPathEntry(const std::string& entry, const std::string& name) {
  // The caller skips empty entries, so back() always has a character. An entry ending in '\' or
  // ':' (as "C:") is joined without another separator.
  const char last = entry.back();
  return (last == '\\' || last == ':') ? entry + name : entry + "\\" + name;
}

// ASCII letters in any case, as MorvaneDoc.exe compares the value.
bool EqualsIgnoringCase(const std::string& text, const std::string& word) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  // This form of std::equal also compares lengths, so "Pluck" does not match "Plucker".
  return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                    [&](char a, char b) { return lower(a) == lower(b); });
}

// Plucker only when the value names it: an absent or unknown value gives text.
TDocumentFormat ReadDocumentFormat(const std::string& file) {
  const std::string value = os::ReadIniString(file, kSection, kFormatKey, "", kPathBufferSize);
  return EqualsIgnoringCase(value, kPluckerValue) ? TDocumentFormat::Plucker
                                                  : TDocumentFormat::PalmDoc;
}

}  // namespace

std::string OptionsFilePath() { return ProgramDir() + "Morvane.ini"; }

std::optional<std::string> FindConverterOnPath(const std::string& searchPath) {
  if (os::FileExists(kConverterName)) return kConverterName;
  std::size_t start = 0;
  // Using <= lets a trailing ';' yield one final empty entry. Empty entries, such as those from
  // ";;", are skipped.
  while (start <= searchPath.size()) {
    std::size_t end = searchPath.find(';', start);
    if (end == std::string::npos) end = searchPath.size();
    const std::string entry = searchPath.substr(start, end - start);
    if (!entry.empty()) {
      const std::string candidate = JoinPathEntry(entry, kConverterName);
      if (os::FileExists(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::string OwnConverterPath() { return ProgramDir() + kOwnConverterName; }

std::string DefaultConverter() {
  if (auto found = FindConverterOnPath(os::GetEnv("PATH"))) return *found;
  const std::string own = OwnConverterPath();
  return os::FileExists(own) ? own : kConverterName;
}

void LoadOptions() {
  const std::string file = OptionsFilePath();
  std::string converter = os::ReadIniString(file, kSection, "ISiloPath", "", kPathBufferSize);
  // An absent or blank stored value both mean that no converter is configured.
  if (converter.empty()) converter = DefaultConverter();
  Options.ISiloPath = converter;
  for (const FlagKey& flag : kFlagKeys) {
    // Any nonzero integer reads as true, and a missing key gives the table's fallback.
    Options.*flag.field = os::ReadIniInt(file, kSection, flag.key, flag.fallback) != 0;
  }
  Options.DocumentFormat = ReadDocumentFormat(file);
}

bool SaveOptions() {
  const std::string file = OptionsFilePath();
  // Each write reaches the file at once, so a failure midway leaves the earlier keys already
  // changed.
  if (!os::WriteIniString(file, kSection, "ISiloPath", Options.ISiloPath)) return false;
  for (const FlagKey& flag : kFlagKeys) {
    if (!os::WriteIniString(file, kSection, flag.key, Options.*flag.field ? "1" : "0"))
      return false;
  }
  const bool plucker = Options.DocumentFormat == TDocumentFormat::Plucker;
  // The format is written as "Plucker" or "PalmDOC", which ReadDocumentFormat reads back in any
  // letter case.
  return os::WriteIniString(file, kSection, kFormatKey, plucker ? kPluckerValue : kPalmDocValue);
}
