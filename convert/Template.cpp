#include "convert/Template.h"

#include "os/Files.h"
#include "os/System.h"
#include "paths/Paths.h"

std::string TemplatePath() { return ProgramDir() + "template.ixl"; }

bool LoadTemplate(TemplateLines& lines) {
  return os::ReadTextLines(TemplatePath(), lines) && !lines.empty();
}

std::string FindBranch(const TemplateLines& lines, int& cursor, const std::string& name) {
  if (cursor == kBranchNotFound) return "";
  const std::string tag = "<" + os::UpperCase(name) + ">";
  for (std::size_t i = static_cast<std::size_t>(cursor); i < lines.size(); ++i) {
    if (os::UpperCase(lines[i]).find(tag) != std::string::npos) {
      cursor = static_cast<int>(i);
      return "";
    }
  }
  cursor = kBranchNotFound;
  return "Error in template file. Branch \"" + tag + "\" not found.";
}

std::string ReplaceBranch(TemplateLines& lines, int& cursor, const std::string& name,
                          const std::string& value) {
  std::string miss = FindBranch(lines, cursor, name);
  if (cursor != kBranchNotFound) {
    lines[static_cast<std::size_t>(cursor)] =
        "<" + name + ">" + XmlEscape(value) + "</" + name + ">";
  }
  return miss;
}

bool SaveControlFile(const std::string& path, const TemplateLines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return os::WriteTextFile(path, text);
}

std::string XmlEscape(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}
