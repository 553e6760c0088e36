#pragma once
// The file classes of the document types Morvane puts its Explorer entry on.
#include <string>
#include <utility>
#include <vector>

namespace support {

// Gives each document type a file class for as long as this lives (a fresh
// prefix has none for ".doc", which a word processor would bring): a type
// without one gets "<prefix><type>", taken away again at the end.
class DocumentClasses {
 public:
  static constexpr const char* kTypes[] = {".htm", ".html", ".txt", ".doc", ".rtf"};

  explicit DocumentClasses(const std::string& prefix = "MorvaneTest");
  ~DocumentClasses();
  DocumentClasses(const DocumentClasses&) = delete;
  DocumentClasses& operator=(const DocumentClasses&) = delete;

  // In the order of kTypes.
  const std::vector<std::string>& Classes() const { return classes_; }
  // Removes Morvane's entry from every class, for a start without one.
  void RemoveEntries() const;

  // The key of Morvane's entry, and the command it runs.
  static std::string VerbKey(const std::string& fileClass) {
    return fileClass + "\\shell\\Morvane";
  }
  static std::string CommandKey(const std::string& fileClass) {
    return VerbKey(fileClass) + "\\command";
  }

 private:
  std::vector<std::string> classes_;
  std::vector<std::pair<std::string, std::string>> added_;  // type, class
};

}  // namespace support
