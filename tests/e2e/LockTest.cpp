// The run lock: one instance at a time does its work.
#include <gtest/gtest.h>

#include <thread>

#include "Harness.h"

namespace {

constexpr DWORD kBoxWaitMs = 20000;
constexpr DWORD kQuietMs = 1500;  // long enough for a free instance to show its box

std::string FileNotFound(const std::string& path) { return "File not found: \"" + path + "\""; }

TEST(RunLock, SecondInstanceWaitsUntilTheFirstHasFinished) {
  e2e::Sandbox box;
  const std::string first = box.DocsDir() + "\\first.html";
  const std::string second = box.DocsDir() + "\\second.html";
  e2e::Program a = e2e::Program::Start(box, {first});
  const auto boxA = e2e::WaitForMessageBox(a.Pid(), kBoxWaitMs);
  ASSERT_TRUE(boxA);
  EXPECT_EQ(boxA->text, FileNotFound(first));

  e2e::Program b = e2e::Program::Start(box, {second});
  EXPECT_FALSE(e2e::WaitForMessageBox(b.Pid(), kQuietMs)) << "the second instance did not wait";
  e2e::Answer(*boxA, IDOK);
  ASSERT_TRUE(a.WaitForExit(kBoxWaitMs));

  const auto boxB = e2e::WaitForMessageBox(b.Pid(), kBoxWaitMs);
  ASSERT_TRUE(boxB);
  EXPECT_EQ(boxB->text, FileNotFound(second));
  e2e::Answer(*boxB, IDOK);
  ASSERT_TRUE(b.WaitForExit(kBoxWaitMs));
  EXPECT_EQ(b.ExitCode(), 0u);
}

// A thread of this test takes the lock; ending without releasing it leaves
// the mutex abandoned, as a crashed instance would.
TEST(RunLock, LockHeldElsewhereBlocksAndIsTakenOverWhenAbandoned) {
  e2e::Sandbox box;
  const os::win::Handle held(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
  const os::win::Handle finish(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
  std::thread holder([&] {
    const os::win::Handle mutex(::CreateMutexA(nullptr, FALSE, "MORVANE"));
    ::WaitForSingleObject(mutex.Get(), INFINITE);
    ::SetEvent(held.Get());
    ::WaitForSingleObject(finish.Get(), INFINITE);
  });  // the thread ends still owning the mutex
  ASSERT_EQ(::WaitForSingleObject(held.Get(), 5000), WAIT_OBJECT_0);

  const std::string doc = box.DocsDir() + "\\waiting.html";
  e2e::Program program = e2e::Program::Start(box, {doc});
  EXPECT_FALSE(e2e::WaitForMessageBox(program.Pid(), kQuietMs)) << "the lock was not waited for";
  ::SetEvent(finish.Get());
  holder.join();

  const auto shown = e2e::WaitForMessageBox(program.Pid(), kBoxWaitMs);
  ASSERT_TRUE(shown) << "the abandoned lock was not taken over";
  EXPECT_EQ(shown->text, FileNotFound(doc));
  e2e::Answer(*shown, IDOK);
  EXPECT_TRUE(program.WaitForExit(kBoxWaitMs));
}

}  // namespace
