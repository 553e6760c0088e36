// The handle and COM owners where what they do cannot be seen from outside
// the program: a failed close reported, and CoUninitialize balanced with
// CoInitialize on a thread of its own.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "os/win/Com.h"
#include "os/win/Handle.h"

namespace {

using os::win::ComApartment;
using os::win::Handle;

TEST(UniqueHandle, CloseReportsWhatTheSystemSays) {
  EXPECT_TRUE(Handle().Close());  // nothing to close
  Handle event(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(event);
  // A second owner of the same handle, the mistake a failed close shows up for.
  Handle stale(event.Get());
  EXPECT_TRUE(event.Close());
  EXPECT_FALSE(event);
  EXPECT_FALSE(stale.Close());
  EXPECT_FALSE(stale);  // not closed twice by its destructor
}

// COM state belongs to the thread: each case starts on a fresh one.
void OnFreshThread(const std::function<void()>& body) { std::thread(body).join(); }

TEST(ComApartment, LeavesAThreadInTheOtherModelEntered) {
  OnFreshThread([] {
    const ComApartment multithreaded(::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    ASSERT_EQ(multithreaded.Result(), S_OK);
    {
      const ComApartment refused;
      EXPECT_EQ(refused.Result(), RPC_E_CHANGED_MODE);
    }
    // Had the refused guard uninitialised, entering again would be a first entry.
    const ComApartment again(::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    EXPECT_EQ(again.Result(), S_FALSE);
  });
}

TEST(ComApartment, UndoesANestedEntry) {
  OnFreshThread([] {
    {
      const ComApartment outer;
      ASSERT_EQ(outer.Result(), S_OK);
      const ComApartment nested;
      EXPECT_EQ(nested.Result(), S_FALSE);
    }
    // Both undone: entering now is a first entry again.
    const ComApartment after;
    EXPECT_EQ(after.Result(), S_OK);
  });
}

}  // namespace
