// The run lock: one instance at a time does its work.
#include <gtest/gtest.h>

#include <thread>

#include "MessageBoxes.h"
#include "Program.h"
#include "Sandbox.h"
#include "os/win/Handle.h"

namespace {

constexpr DWORD kBoxWaitMs = 20000;
constexpr DWORD kQuietMs = 1500;  // long enough for a free instance to show its box

std::string FileNotFound(const std::string& path) { return "File not found: \"" + path + "\""; }

TEST(RunLock, SecondInstanceWaitsUntilTheFirstHasFinished) {
  support::Sandbox box;
  const std::string first = box.DocsDir() + "\\first.html";
  const std::string second = box.DocsDir() + "\\second.html";
  support::Program a = support::Program::Start(box, {first});
  const auto boxA = support::WaitForMessageBox(a.Pid(), kBoxWaitMs);
  ASSERT_TRUE(boxA);
  EXPECT_EQ(boxA->text, FileNotFound(first));

  support::Program b = support::Program::Start(box, {second});
  EXPECT_FALSE(support::WaitForMessageBox(b.Pid(), kQuietMs)) << "the second instance did not wait";
  support::Answer(*boxA, IDOK);
  ASSERT_TRUE(a.WaitForExit(kBoxWaitMs));

  const auto boxB = support::WaitForMessageBox(b.Pid(), kBoxWaitMs);
  ASSERT_TRUE(boxB);
  EXPECT_EQ(boxB->text, FileNotFound(second));
  support::Answer(*boxB, IDOK);
  ASSERT_TRUE(b.WaitForExit(kBoxWaitMs));
  EXPECT_EQ(b.ExitCode(), 0u);
}

// A thread of this test takes the lock; ending without releasing it leaves
// the mutex abandoned, as a crashed instance would.
TEST(RunLock, LockHeldElsewhereBlocksAndIsTakenOverWhenAbandoned) {
  support::Sandbox box;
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
  support::Program program = support::Program::Start(box, {doc});
  EXPECT_FALSE(support::WaitForMessageBox(program.Pid(), kQuietMs))
      << "the lock was not waited for";
  ::SetEvent(finish.Get());
  holder.join();

  const auto shown = support::WaitForMessageBox(program.Pid(), kBoxWaitMs);
  ASSERT_TRUE(shown) << "the abandoned lock was not taken over";
  EXPECT_EQ(shown->text, FileNotFound(doc));
  support::Answer(*shown, IDOK);
  EXPECT_TRUE(program.WaitForExit(kBoxWaitMs));
}

}  // namespace
