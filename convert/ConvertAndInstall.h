#pragma once
#include <string>

// Converts an HTML or text document with the converter and hands the
// database to the handheld desktop: copied into the user's install folder,
// or given to the install tool. Every failure is reported to the user; once
// the converter has run, the database and the control file are deleted.
void ConvertAndInstall(const std::string& source);

// The same with the converter `converterPath` rather than the configured one.
void ConvertAndInstall(const std::string& source, const std::string& converterPath);

// The word processor's export `source` of `document`, the file the user
// sent, with the configured converter; the database's name and title are
// made from `document`'s name where the code page cannot spell it.
void ConvertExport(const std::string& source, const std::string& document);
