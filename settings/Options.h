#pragma once
// The user's settings: one record for the whole process, kept in
// "Morvane.ini" beside the program, section "Options".
#include <optional>
#include <string>

// What MorvaneDoc.exe writes, which reads the same key of the same file.
enum class TDocumentFormat {
  PalmDoc,  // plain text, which any document reader opens
  Plucker,  // pictures, links and styles, for the Plucker viewer
};

struct TOptionsRec {
  std::string ISiloPath;            // the converter program, possibly a bare name
  bool UseHtml = false;             // Word documents go through HTML, not text
  bool RemoveLineBreaks = false;    // stored only
  bool JustCopy = false;            // copy into the install folder, no install tool
  bool UseFileName = false;         // title from the file name, not the HTML title
  bool LimitTitle = false;          // stored only; long titles are always shortened
  bool PressButtons = false;        // confirm export and install windows
  bool EnglishPdbFilename = false;  // transliterate the output file name
  TDocumentFormat DocumentFormat = TDocumentFormat::PalmDoc;  // for MorvaneDoc.exe only
};

extern TOptionsRec Options;

std::string OptionsFilePath();
void LoadOptions();
// False when the file could not be written (such as a read-only file, or a
// folder the user may not write in); the keys after the failed one are not
// written.
bool SaveOptions();

// "ISiloX.exe" in the working folder (the bare name) or on `searchPath` (a
// PATH value); nothing when it is in neither.
std::optional<std::string> FindConverterOnPath(const std::string& searchPath);

// "MorvaneDoc.exe" beside the program, whether it is there or not.
std::string OwnConverterPath();

// The converter when none is configured: the one FindConverterOnPath finds,
// else "MorvaneDoc.exe" beside the program when it is there, else the bare
// name "ISiloX.exe".
std::string DefaultConverter();
