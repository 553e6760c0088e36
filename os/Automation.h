#pragma once
// Late-bound calls on an automation object created from a programmatic
// identifier.
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace os {

using AutomationValue = std::variant<std::string, int>;

struct NamedArg {
  std::string name;
  AutomationValue value;
};

class AutomationObject {
 public:
  virtual ~AutomationObject() = default;  // releases the object
  // Calls a method; false when the name is unknown or the call failed.
  virtual bool Call(const std::string& method, const std::vector<AutomationValue>& positional,
                    const std::vector<NamedArg>& named) = 0;
};

// Null when the object cannot be created.
std::unique_ptr<AutomationObject> CreateAutomationObject(const std::string& progId);

// COM for the calling thread as a single-threaded apartment, for the
// lifetime of the object.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  std::shared_ptr<void> apartment_;  // the Windows side's guard, kept out of this header
};

}  // namespace os
