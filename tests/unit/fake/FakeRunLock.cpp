// os/RunLock.h: taking and releasing the lock is recorded in the world's log.
#include "os/RunLock.h"

#include <string>

#include "tests/unit/fake/FakeWorld.h"

using fake::Current;
using fake::Guard;
using fake::WorldMutex;

namespace os {

RunLock::RunLock(const char* name) {
  Guard lock(WorldMutex());
  Current().log.push_back(std::string("lock ") + name);
}

RunLock::~RunLock() {
  Guard lock(WorldMutex());
  Current().log.push_back("unlock");
}

}  // namespace os
