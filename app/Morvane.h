#pragma once
// The program's entry: one run lock, one mode per process.
#include <string>
#include <vector>

// Runs the mode chosen by the arguments (program name excluded) and returns
// the process exit code.
int RunMorvane(const std::vector<std::string>& args);

// Send mode: expands and checks the document path, then routes it to the
// word processor or straight to the converter.
void SendDocument(const std::string& argument);

// True when the document goes through the word processor first: its
// upper-cased path contains ".DOC" or ".RTF" anywhere, and it is no EPUB
// book (a path ending in ".epub").
bool NeedsWordProcessor(const std::string& path);
