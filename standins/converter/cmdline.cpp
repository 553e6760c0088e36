#include "cmdline.h"

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  const std::size_t n = line.size();
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };

  std::string program;
  if (i < n && line[i] == '"') {
    ++i;
    while (i < n && line[i] != '"') program.push_back(line[i++]);
    if (i < n) ++i;  // closing quote
  } else {
    while (i < n && !isBlank(line[i])) program.push_back(line[i++]);
  }
  args.push_back(std::move(program));

  for (;;) {
    while (i < n && isBlank(line[i])) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    while (i < n && (quoted || !isBlank(line[i]))) {
      if (line[i] == '\\') {
        std::size_t count = 0;
        while (i < n && line[i] == '\\') {
          ++count;
          ++i;
        }
        if (i < n && line[i] == '"') {
          arg.append(count / 2, '\\');
          if (count % 2 == 1) {
            arg.push_back('"');
            ++i;
          }
          // An even count leaves the quote to toggle quoting below.
        } else {
          arg.append(count, '\\');
        }
      } else if (line[i] == '"') {
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          arg.push_back('"');
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg.push_back(line[i++]);
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

bool ParseConverterArgs(const std::vector<std::string>& args, ConverterArgs& out, std::string& error) {
  out = ConverterArgs{};
  bool haveControlFile = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-Hs") {
      if (out.hide) {
        error = "-Hs given twice";
        return false;
      }
      out.hide = true;
    } else if (a == "-x") {
      if (haveControlFile) {
        error = "-x given twice";
        return false;
      }
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "-x needs a control file";
        return false;
      }
      out.controlFile = args[++i];
      haveControlFile = true;
    } else {
      error = "unexpected argument '" + a + "'";
      return false;
    }
  }
  if (!haveControlFile) {
    error = "no -x <control file>";
    return false;
  }
  return true;
}
