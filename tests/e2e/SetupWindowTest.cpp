// The setup window of Morvane.exe started without arguments: its controls as
// placed and filled from Morvane.ini, "Ok" with and without a converter, and
// the close box.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "MessageBoxes.h"
#include "SetupWindowFixture.h"
#include "TestRegistry.h"
#include "os/win/Handle.h"
#include "tests/IniSettings.h"

namespace {

using e2e::kWaitMs;
using e2e::SetupWindow;
using e2e::Upper;
using e2e::WaitForSetupWindow;
using support::DocumentClasses;
using support::HwndChildWithText;
using support::HwndClick;
using support::HwndPressButton;
using support::HwndPressCloseBox;
using support::HwndSetCheck;
using Settings = IniSettings;

// The owner window's caption that ExpectFrame checks; it differs from kSetupCaption, the setup
// window's own caption that WaitForSetupWindow searches for.
constexpr const char* kAppTitle = "Morvane v1.2a";
constexpr const char* kTextDocuments = "Text for any document reader";
constexpr const char* kPluckerDocuments = "Pictures and links, for the Plucker viewer";
// The exact question shown when Ok is pressed with a converter path that does not exist; the
// missing-converter test compares both of its passes against it.
constexpr const char* kQuestion =
    "Path to ISiloX application not specified. Program will not work. Are you sure to exit ?";

// --- The window's controls --------------------------------------------------

struct Place {
  // Left and top are in the setup window's client coordinates; width and height are in pixels.
  int left, top, width, height;
};

// Pixels at 96 DPI scaled as the program scales them.
Place AtScreenDpi(const Place& at96) {
  // Only the screen's vertical DPI is read, and it scales all four values, horizontal ones too.
  // MulDiv rounds to the nearest integer, so at 120 DPI a 75-pixel button becomes MulDiv(75, 120,
  // 96) = 93.75, which is 94.
  const int dpi = ::GetDeviceCaps(os::win::WindowDc(nullptr).Get(), LOGPIXELSY);
  return {::MulDiv(at96.left, dpi, 96), ::MulDiv(at96.top, dpi, 96), ::MulDiv(at96.width, dpi, 96),
          ::MulDiv(at96.height, dpi, 96)};
}

// GetWindowRect gives screen coordinates. MapWindowPoints with a null source converts both corners
// of the RECT, passed as two POINTs, into the window's client coordinates, so the result can be
// compared with a scaled Expected::at96.
Place ClientPlaceOf(HWND control, HWND window) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// One row of the expected layout. The text is a caption, or for the edit the converter path. The
// check state is set only for check boxes and radio items.
struct Expected {
  const char* className;
  std::string text;
  Place at96;  // in the window's client area
  bool enabled;
  // Left empty for labels, group boxes, push buttons and the edit, so ExpectControl does not
  // compare their check state.
  std::optional<bool> checked;
};

// Only the exact value "Plucker" selects the Plucker radio item. Any other value, such as
// "PalmDOC" in the inverse settings, expects the text-documents item to be checked.
bool Plucker(const Settings& settings) { return settings.documentFormat == std::string("Plucker"); }

// The controls in tab order, as `settings` fill them.
std::vector<Expected> ExpectedControls(const Settings& settings) {
  // The rows must follow HwndChildren's order, because ExpectControls pairs them with the children
  // by index. ExpectTabOrder reads rows 8 to 11 as the four option check boxes, so inserting a row
  // shifts those. Text and Html are expected to be opposite states of settings.html.
  return {
      {"Static", "Path to \"iSiloX.exe\":", {16, 8, 96, 13}, true, {}},
      {"Edit", settings.converter, {16, 24, 457, 21}, false, {}},
      {"Button", "Browse...", {480, 22, 75, 25}, true, {}},
      {"Button", "Ok", {476, 148, 75, 25}, true, {}},
      {"Button", "MS Word DOC conversion temporary format:", {316, 60, 241, 73}, true, {}},
      {"Button", "Text", {324, 74, 231, 27}, true, !settings.html},
      {"Button", "Html", {324, 101, 231, 27}, true, settings.html},
      {"Button", "Options: ", {12, 60, 297, 89}, true, {}},
      {"Button", "Just copy to install directory", {20, 73, 225, 17}, true, settings.justCopy},
      {"Button", "Use file name as document title", {20, 91, 185, 17}, true, settings.fileName},
      {"Button",
       "Press all buttons in dialogs automatically",
       {20, 108, 213, 17},
       true,
       settings.pressButtons},
      {"Button",
       "Use only english pdb filenames (also remove spaces)",
       {20, 124, 281, 17},
       true,
       settings.english},
      {"Button", "Documents made by MorvaneDoc.exe:", {12, 156, 297, 57}, true, {}},
      {"Button", kTextDocuments, {20, 170, 287, 19}, true, !Plucker(settings)},
      {"Button", kPluckerDocuments, {20, 189, 287, 19}, true, Plucker(settings)},
  };
}

// Its size at the screen's DPI, its frame's buttons, centred on the screen,
// owned by the hidden application window.
void ExpectFrame(HWND window) {
  // GetClientRect always returns 0 for left and top, so right and bottom are the client width and
  // height.
  RECT client{};
  ::GetClientRect(window, &client);
  const Place size = AtScreenDpi({0, 0, 572, 223});
  EXPECT_EQ(client.right, size.width);
  EXPECT_EQ(client.bottom, size.height);
  // Five frame bits are masked. The window must have a caption, a system menu and a minimize box,
  // and no sizing border or maximize box.
  const LONG style = ::GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_MAXIMIZEBOX),
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  RECT frame{};
  ::GetWindowRect(window, &frame);
  // The frame's centre is compared with half the screen size, with 1 pixel of slack for integer
  // halving of odd sizes.
  EXPECT_NEAR((frame.left + frame.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  // GW_OWNER gives the owner window, whose text must be kAppTitle rather than the setup caption.
  EXPECT_EQ(support::HwndText(::GetWindow(window, GW_OWNER)), kAppTitle);
}

void ExpectControl(HWND child, HWND window, const Expected& expected, bool isLabel) {
  EXPECT_EQ(support::HwndClassName(child), expected.className);
  EXPECT_EQ(support::HwndControlText(child), expected.text);
  // IsWindowEnabled returns a nonzero BOOL, not necessarily TRUE, so it is turned into a bool
  // before the comparison.
  EXPECT_EQ(::IsWindowEnabled(child) != FALSE, expected.enabled);
  const Place place = ClientPlaceOf(child, window);
  const Place want = AtScreenDpi(expected.at96);
  EXPECT_EQ(place.left, want.left);
  EXPECT_EQ(place.top, want.top);
  EXPECT_EQ(place.height, want.height);
  // ExpectControls passes true only for the first child, the path label.
  if (isLabel) {
    EXPECT_GE(place.width, want.width);  // a label is as wide as its text in the font found
  } else {
    EXPECT_EQ(place.width, want.width);
  }
  // An empty optional means this control's check state is not compared.
  if (expected.checked) {
    EXPECT_EQ(support::HwndIsChecked(child), *expected.checked);
  }
}

void ExpectControls(HWND window, const std::vector<Expected>& controls) {
  const std::vector<HWND> children = support::HwndChildren(window);
  // A count mismatch returns from this function only. The caller's ASSERT_NO_FATAL_FAILURE then
  // stops the test before the tab order is checked.
  ASSERT_EQ(children.size(), std::size(controls));
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Each failure is tagged with the expected text of the control being compared.
    SCOPED_TRACE(controls[i].text);
    ExpectControl(children[i], window, controls[i], i == 0);
  }
  // BS_TYPEMASK isolates the button type. Ok must be the default push button and Browse a plain
  // push button.
  EXPECT_EQ(::GetWindowLongA(HwndChildWithText(window, "Ok"), GWL_STYLE) & BS_TYPEMASK,
            BS_DEFPUSHBUTTON);
  EXPECT_EQ(::GetWindowLongA(HwndChildWithText(window, "Browse..."), GWL_STYLE) & BS_TYPEMASK,
            BS_PUSHBUTTON);
}

// Tab: Browse, Ok, the checked radio item, the four options, the checked
// document format, round again.
void ExpectTabOrder(HWND window, const Settings& settings, const std::vector<Expected>& controls) {
  // This is the expected control after each Tab, starting from Browse. For each radio group only
  // the checked item is expected, chosen from the settings. The label, the disabled edit and the
  // group boxes are never expected. The last entry wraps round to Browse.
  const std::vector<std::string> tabOrder = {"Ok",
                                             settings.html ? "Html" : "Text",
                                             controls[8].text,
                                             controls[9].text,
                                             controls[10].text,
                                             controls[11].text,
                                             Plucker(settings) ? kPluckerDocuments : kTextDocuments,
                                             "Browse..."};
  // Starting at Browse means the first Tab should land on Ok.
  HWND focus = HwndChildWithText(window, "Browse...");
  for (const std::string& next : tabOrder) {
    focus = ::GetNextDlgTabItem(window, focus, FALSE);
    EXPECT_EQ(support::HwndText(focus), next);
  }
}

TEST_F(SetupWindow, OpensWithEachControlInPlaceShowingMorvaneIni) {
  // The inverse settings flip every flag of the written ones and use a converter that does not
  // exist. Each check box and radio item is therefore checked in both states.
  const Settings inverse{
      "C:\\nowhere\\conv.exe", true, true, false, false, true, true, true, "PalmDOC"};
  const Settings written{
      ExistingConverter(), false, false, true, true, false, false, false, "Plucker"};
  // Each pass writes its own ini, starts a fresh program and waits for it to exit before the next
  // pass begins.
  for (const Settings& settings : {written, inverse}) {
    SCOPED_TRACE(settings.converter);
    box_.WriteIni(settings.Ini());
    support::Program program = Start();
    const HWND window = WaitForSetupWindow(program.Pid());
    ASSERT_TRUE(window);

    ExpectFrame(window);
    const std::vector<Expected> controls = ExpectedControls(settings);
    ASSERT_NO_FATAL_FAILURE(ExpectControls(window, controls));
    ExpectTabOrder(window, settings, controls);

    // The close box ends the program. The exit is awaited so that no instance is still running
    // when the next pass starts.
    HwndPressCloseBox(window);
    ASSERT_TRUE(program.WaitForExit(kWaitMs));
  }
}

TEST_F(SetupWindow, OkWithAnExistingConverterSavesTheControlsWithoutAQuestion) {
  // The converter exists, so Ok is expected to save and exit without asking the question.
  const Settings loaded{ExistingConverter(), false, false, true, true, false, false, false};
  box_.WriteIni(loaded.Ini());
  support::Program program = Start();
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  // Text and Html are set one by one so that only Html ends up checked.
  HwndSetCheck(HwndChildWithText(window, "Text"), false);
  HwndSetCheck(HwndChildWithText(window, "Html"), true);
  HwndSetCheck(HwndChildWithText(window, "Just copy to install directory"), false);
  HwndSetCheck(HwndChildWithText(window, "Press all buttons in dialogs automatically"), true);
  // The Plucker item is clicked rather than set. The next line confirms that the click unchecked
  // its sibling, as a radio group does.
  HwndClick(HwndChildWithText(window, kPluckerDocuments));
  EXPECT_FALSE(support::HwndIsChecked(HwndChildWithText(window, kTextDocuments)));

  HwndPressButton(window, HwndChildWithText(window, "Ok"));
  // A message box left open would keep the program running, so a timeout here points at an
  // unexpected question.
  ASSERT_TRUE(program.WaitForExit(kWaitMs)) << "the program did not end; a question may be waiting";
  EXPECT_EQ(program.ExitCode(), 0u);
  // The saved settings start from the loaded ones plus only the four changes made in the window,
  // and the file must match them byte for byte.
  Settings saved = loaded;
  saved.html = true;
  saved.justCopy = false;
  saved.pressButtons = true;
  saved.documentFormat = "Plucker";
  // The flags the window does not show are kept as loaded.
  EXPECT_EQ(support::ReadWholeFile(box_.IniPath()), saved.Ini());
}

TEST_F(SetupWindow, OkWithAMissingConverterAsksModallyAndOnlyYesSaves) {
  // The converter's folder does not exist, so Ok must ask the question.
  const Settings loaded{
      box_.DocsDir() + "\\missing\\ISiloX.exe", true, false, false, false, false, true, true};
  box_.WriteIni(loaded.Ini());
  support::Program program = Start();
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  // A single visible change: after No it must be absent from the file, and after Yes it must be
  // present.
  const HWND fileName = HwndChildWithText(window, "Use file name as document title");
  HwndSetCheck(fileName, true);

  HwndPressButton(window, HwndChildWithText(window, "Ok"));
  const auto question = support::WaitForMessageBox(program.Pid(), kWaitMs);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->caption, "Warning");
  EXPECT_EQ(question->text, kQuestion);
  EXPECT_EQ(question->buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_FALSE(question->hasIcon);
  // The question must be owned by the setup window, which must be disabled while the question is
  // open.
  EXPECT_EQ(::GetWindow(question->window, GW_OWNER), window);
  EXPECT_FALSE(::IsWindowEnabled(window));  // modal to the setup window

  support::Answer(*question, IDNO);
  // The box closes asynchronously, so the test waits for it to disappear and for the window to be
  // re-enabled before checking the window.
  ASSERT_TRUE(support::WaitUntil(
      [&] { return !::IsWindow(question->window) && ::IsWindowEnabled(window); }, kWaitMs));
  ASSERT_TRUE(::IsWindowVisible(window)) << "No closed the window";
  // After No the file must still equal the ini written before the start.
  EXPECT_EQ(support::ReadWholeFile(box_.IniPath()), loaded.Ini());

  // Pressing Ok again must show the same question; this time Yes lets the program exit and save.
  HwndPressButton(window, HwndChildWithText(window, "Ok"));
  const auto again = support::WaitForMessageBox(program.Pid(), kWaitMs);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text, kQuestion);
  support::Answer(*again, IDYES);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
  Settings saved = loaded;
  saved.fileName = true;
  EXPECT_EQ(support::ReadWholeFile(box_.IniPath()), saved.Ini());
}

// As for a standard user with Morvane.ini in Program Files. The file is
// read-only and held open without sharing: Wine lets root write read-only
// files, and test runs are often root.
TEST_F(SetupWindow, OkWithAMorvaneIniThatCannotBeWrittenReportsItAndStaysOpen) {
  const Settings loaded{ExistingConverter(), false, false, true, true, false, false, false};
  box_.WriteIni(loaded.Ini());
  support::Program program = Start();
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  HwndSetCheck(HwndChildWithText(window, "Just copy to install directory"), false);
  // Both the read-only attribute and the handle opened below are needed for the program's write to
  // fail.
  ASSERT_TRUE(::SetFileAttributesA(box_.IniPath().c_str(), FILE_ATTRIBUTE_READONLY));
  // Share mode 0 makes any other open of the file fail while this handle exists.
  std::optional<os::win::FileHandle> held(
      ::CreateFileA(box_.IniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  // The first dereference yields the FileHandle; the assertion requires CreateFileA to have
  // succeeded.
  ASSERT_TRUE(*held);

  HwndPressButton(window, HwndChildWithText(window, "Ok"));
  const auto shown = support::WaitForMessageBox(program.Pid(), kWaitMs);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->caption, "Error");
  // The error message quotes the full path of the ini.
  EXPECT_EQ(shown->text, "Unable to save settings to \"" + box_.IniPath() + "\".");
  EXPECT_TRUE(shown->hasIcon);
  EXPECT_EQ(shown->buttons, std::vector<std::string>{"OK"});
  support::Answer(*shown, IDOK);
  ASSERT_TRUE(support::WaitUntil(
      [&] { return !::IsWindow(shown->window) && ::IsWindowEnabled(window); }, kWaitMs));
  EXPECT_TRUE(::IsWindowVisible(window)) << "the window closed";
  // The handle is closed before reading, since the no-share open would also block ReadWholeFile.
  held.reset();
  EXPECT_EQ(support::ReadWholeFile(box_.IniPath()), loaded.Ini());
  // After the error the close box still ends the program.
  HwndPressCloseBox(window);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
}

TEST_F(SetupWindow, NumbersOtherThanZeroAreSavedBackAsOne) {
  // The raw ini holds the non-zero values 2 and 7. Only those two keys are searched for
  // afterwards, so other lines the program writes do not matter.
  box_.WriteIni("[Options]\r\nISiloPath=" + ExistingConverter() +
                "\r\nUse HTML=2\r\nLimitTitle=7\r\n");
  support::Program program = Start();
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  HwndPressButton(window, HwndChildWithText(window, "Ok"));
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
  const std::string saved = support::ReadWholeFile(box_.IniPath());
  // For example, "Use HTML=2" as loaded must come back as "Use HTML=1" after Ok with no changes.
  EXPECT_NE(saved.find("Use HTML=1\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("LimitTitle=1\r\n"), std::string::npos) << saved;
}

TEST_F(SetupWindow, CloseBoxSavesNothingButTheExplorerEntriesAreWritten) {
  // No ini is written for this test, and the fixture's constructor removed the Explorer entries
  // before the start.
  support::Program program = Start();
  const HWND window = WaitForSetupWindow(program.Pid());
  ASSERT_TRUE(window);
  // These two changes are made and then discarded by the close box.
  HwndSetCheck(HwndChildWithText(window, "Just copy to install directory"), true);
  HwndClick(HwndChildWithText(window, kPluckerDocuments));
  HwndPressCloseBox(window);
  ASSERT_TRUE(program.WaitForExit(kWaitMs));
  EXPECT_EQ(program.ExitCode(), 0u);
  // The file still does not exist, so the close box wrote nothing, not even defaults.
  EXPECT_FALSE(support::FileExists(box_.IniPath()));

  // Both sides are uppercased, so the comparison ignores case: "c:\box\morvane.exe" matches
  // "C:\BOX\MORVANE.EXE". The command is the quoted program path followed by a quoted %1.
  const std::string command = Upper("\"" + box_.ExePath() + "\" \"%1\"");
  // Since the fixture emptied the entries before the start, every class listed by classes_ must
  // have a command written by this run.
  for (const std::string& fileClass : classes_.Classes()) {
    const auto registered = support::ClassesDefault(DocumentClasses::CommandKey(fileClass));
    ASSERT_TRUE(registered) << fileClass;
    EXPECT_EQ(Upper(*registered), command) << fileClass;
  }
}

}  // namespace
