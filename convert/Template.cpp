#include "convert/Template.h"

#include "os/Files.h"
#include "os/MessageBox.h"
#include "os/System.h"
#include "paths/Paths.h"

std::string TemplatePath() { return ProgramDir() + "template.ixl"; }

bool LoadTemplate(TemplateLines& lines) {
  return os::ReadTextLines(TemplatePath(), lines) && !lines.empty();
}

void FindBranch(const TemplateLines& lines, int& cursor, const std::string& name) {
  if (cursor == kBranchNotFound) return;
  const std::string tag = "<" + os::UpperCase(name) + ">";
  for (std::size_t i = static_cast<std::size_t>(cursor); i < lines.size(); ++i) {
    if (os::UpperCase(lines[i]).find(tag) != std::string::npos) {
      cursor = static_cast<int>(i);
      return;
    }
  }
  os::ShowMessage("Error in template file. Branch \"" + tag + "\" not found.", "Error", os::kMbOk);
  cursor = kBranchNotFound;
}

void ReplaceBranch(TemplateLines& lines, int& cursor, const std::string& name,
                   const std::string& value) {
  FindBranch(lines, cursor, name);
  if (cursor == kBranchNotFound) return;
  lines[static_cast<std::size_t>(cursor)] = "<" + name + ">" + XmlEscape(value) + "</" + name + ">";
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
