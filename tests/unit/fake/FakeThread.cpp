// os/Thread.h on std::thread: the watcher really runs beside the test.
#include "os/Thread.h"

#include <thread>

namespace fake {
namespace {

class FakeThread final : public os::Thread {
 public:
  explicit FakeThread(std::function<void()> body) : thread_(std::move(body)) {}
  ~FakeThread() override { Join(); }
  void Join() override {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace
}  // namespace fake

namespace os {

std::unique_ptr<Thread> StartThread(std::function<void()> body) {
  return std::make_unique<fake::FakeThread>(std::move(body));
}

}  // namespace os
