// The program's icon: the first icon resource of Morvane.exe, at 16, 32 and
// 48 pixels, and the one its setup window shows. (Another process's icon
// handle cannot be read here, so the window's caption is looked at.)
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Hwnd.h"
#include "MessageBoxes.h"
#include "Program.h"
#include "Sandbox.h"
#include "TestFiles.h"
#include "os/win/Handle.h"

namespace {

#pragma pack(push, 2)
struct GroupIconEntry {  // an entry of an RT_GROUP_ICON resource
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

BOOL CALLBACK TakeFirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR found) {
  *reinterpret_cast<ULONG_PTR*>(found) = reinterpret_cast<ULONG_PTR>(name);
  return FALSE;
}

// The screen's pixels in `area`, as 0xRRGGBB.
std::vector<DWORD> ScreenPixels(const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  const os::win::WindowDc screen(nullptr);
  const os::win::MemoryDc memory(::CreateCompatibleDC(screen.Get()));
  const os::win::GdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(screen.Get(), width, height));
  const HGDIOBJ old = ::SelectObject(memory.Get(), bitmap.Get());
  ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
  ::SelectObject(memory.Get(), old);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  std::vector<DWORD> pixels(static_cast<std::size_t>(width * height));
  ::GetDIBits(memory.Get(), bitmap.Get(), 0, static_cast<UINT>(height), pixels.data(), &format,
              DIB_RGB_COLORS);
  for (DWORD& pixel : pixels) pixel &= 0xFFFFFF;
  return pixels;
}

TEST(ProgramIcon, IsTheFirstIconResourceAt16And32And48Pixels) {
  const os::win::ModuleHandle exe(::LoadLibraryExA(
      (support::ProductDir() + "\\Morvane.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  ASSERT_TRUE(exe);
  ULONG_PTR first = 0;
  ::EnumResourceNamesA(exe.Get(), MAKEINTRESOURCEA(14), TakeFirstName,
                       reinterpret_cast<LONG_PTR>(&first));
  EXPECT_EQ(first, 1u);  // RT_GROUP_ICON 1 comes first
  const HRSRC found = ::FindResourceA(exe.Get(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14));
  ASSERT_TRUE(found);
  const auto* group = static_cast<const WORD*>(::LockResource(::LoadResource(exe.Get(), found)));
  ASSERT_TRUE(group);
  ASSERT_EQ(group[1], 1u);  // icons
  const auto* entries = reinterpret_cast<const GroupIconEntry*>(group + 3);
  std::vector<int> sizes;
  for (WORD i = 0; i < group[2]; ++i) {
    EXPECT_EQ(entries[i].width, entries[i].height);
    EXPECT_EQ(entries[i].bitCount, 4u);  // 16 colours keep the program small
    sizes.push_back(entries[i].width);
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
}

TEST(ProgramIcon, SetupWindowShowsIt) {
  support::Sandbox box;
  support::Program program = support::Program::Start(box, {});
  // A prefix may lack a file class the Explorer entries need: that is reported first.
  const HWND window = support::WaitForWindowAnsweringBoxes(program.Pid(), "Morvane v1.3", 20000);
  ASSERT_TRUE(window);
  // The caption bar shows the small icon: the colours of its screen and
  // case (Morvane.icon.txt) are there, which no icon of the system has.
  ::Sleep(300);  // painted
  RECT frame{};
  ::GetWindowRect(window, &frame);
  RECT client{};
  ::GetClientRect(window, &client);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const std::vector<DWORD> caption = ScreenPixels({frame.left, frame.top, frame.right, client.top});
  support::HwndPressCloseBox(window);
  ASSERT_TRUE(program.WaitForExit(20000));
  for (DWORD colour : {0x3C5A78u, 0x2E6E4Eu, 0xC84028u}) {
    EXPECT_NE(std::find(caption.begin(), caption.end(), colour), caption.end())
        << std::hex << colour;
  }
}

}  // namespace
