// os/Automation.h: automation objects whose calls the world's handlers
// answer, and a COM apartment that is only logged.
#include "os/Automation.h"

#include "tests/unit/fake/FakeWorld.h"

using fake::Current;
using fake::Guard;
using fake::WorldMutex;

namespace fake {
namespace {

class FakeAutomation final : public os::AutomationObject {
 public:
  explicit FakeAutomation(std::function<bool(const AutomationCall&)> handler)
      : handler_(std::move(handler)) {}
  ~FakeAutomation() override {
    Guard lock(WorldMutex());
    --Current().automationObjectsAlive;
    Current().log.push_back("release automation");
  }
  bool Call(const std::string& method, const std::vector<os::AutomationValue>& positional,
            const std::vector<os::NamedArg>& named) override {
    AutomationCall call{method, positional, named};
    {
      Guard lock(WorldMutex());
      Current().automationCalls.push_back(call);
      Current().log.push_back("call " + method);
    }
    return handler_(call);  // unlocked: it may wait for the watcher thread
  }

 private:
  std::function<bool(const AutomationCall&)> handler_;
};

}  // namespace
}  // namespace fake

namespace os {

std::unique_ptr<AutomationObject> CreateAutomationObject(const std::string& progId) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  world.log.push_back("create " + progId);
  auto handler = world.automation.find(progId);
  if (handler == world.automation.end()) return nullptr;
  ++world.automationObjectsCreated;
  ++world.automationObjectsAlive;
  return std::make_unique<fake::FakeAutomation>(handler->second);
}

// Initialising always succeeds here.
ComApartment::ComApartment() {
  Guard lock(WorldMutex());
  Current().log.push_back("com init");
  apartment_ = std::make_shared<bool>(true);  // what the real one keeps after a successful start
}

ComApartment::~ComApartment() {
  Guard lock(WorldMutex());
  if (apartment_) Current().log.push_back("com uninit");
}

}  // namespace os
