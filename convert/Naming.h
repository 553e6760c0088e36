#pragma once
// The output database's file name and the title it shows on the handheld,
// both made from the document and both carrying a random number.
#include <string>

// TempDir + name (transliterated when asked) + 0..9999 + ".pdb".
std::string MakeOutputPath(const std::string& source);

// Latin letters for Cyrillic ones (Windows-1251), '_' for spaces; letters,
// digits and "()-_+=." kept; any other character becomes a random digit.
std::string TransliterateName(const std::string& name);
char TransliterateChar(char c);

// The HTML title or the file name, a number 0..9998 appended, and shortened
// to at most 29 characters when longer than 25.
std::string MakeTitle(const std::string& source);

// The title for an EPUB book: empty, so that the converter (MorvaneDoc.exe,
// which reads the book) titles it by the book's own title under the same
// rule; the file name as above when `Options.UseFileName` is set.
std::string MakeBookTitle(const std::string& source);

// The text between <title> and </title> on the first line holding both,
// with the character references an XML reader would decode decoded.
bool ReadHtmlTitle(const std::string& file, std::string& title);
