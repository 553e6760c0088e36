// The converter stand-in's command line. Portable C++, no <windows.h>.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits a Windows command line as the Microsoft C runtime does: the
// program (first item) runs to the next '"' when it starts with one,
// otherwise to the first space or tab, with no escapes; after it,
// arguments are separated by spaces and tabs outside double quotes,
// 2n backslashes before '"' give n backslashes and the quote toggles
// quoting, 2n+1 give n backslashes and a literal '"', "" inside quotes is a
// literal '"', and other backslashes are literal.
std::vector<std::string> SplitCommandLine(std::string_view line);

struct ConverterArgs {
  std::string controlFile;
  bool hide = false;  // -Hs was given
};

// Parses the arguments after the program: "-x <control file>" once
// (required) and "-Hs" at most once, in any order. Anything else is an error.
bool ParseConverterArgs(const std::vector<std::string>& args, ConverterArgs& out, std::string& error);
