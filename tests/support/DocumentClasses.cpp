/*
 * Gives each type in kTypes a file class while the object lives. Classes it had to create are
 * recorded in added_, so the destructor deletes only those: the type's key and the class's own
 * tree.
 */
#include "DocumentClasses.h"

#include <optional>

#include "TestRegistry.h"

namespace support {

DocumentClasses::DocumentClasses(const std::string& prefix) {
  for (const char* type : kTypes) {
    std::optional<std::string> fileClass = ClassesDefault(type);
    // A default that exists but is empty counts as missing and is replaced.
    if (!fileClass || fileClass->empty()) {
      fileClass = prefix + type;
      SetClassesDefault(type, *fileClass);
      added_.emplace_back(type, *fileClass);
    }
    classes_.push_back(*fileClass);
  }
}

DocumentClasses::~DocumentClasses() {
  for (const auto& [type, fileClass] : added_) {
    DeleteTree(ClassesKey(type));
    DeleteTree(ClassesKey(fileClass));
  }
}

void DocumentClasses::RemoveEntries() const {
  // Deletes only the Morvane verb subtree under each class, keeping the classes themselves.
  for (const std::string& fileClass : classes_) DeleteTree(ClassesKey(VerbKey(fileClass)));
}

}  // namespace support
