/*
 * Builds a Win32 window from a form description and runs it like a dialog. The constructor makes a
 * hidden owner window, a DPI-scaled font, the form window, then one child per placed control, each
 * with the next command id. Controls are kept by the description's id and looked up by id and,
 * mostly, kind. WindowProc forwards messages to Handle, which calls the handlers registered with
 * OnClick and keeps radio groups' tab stops on their checked items.
 */
#include "os/Form.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "os/FormGeometry.h"
#include "os/win/FileDialog.h"
#include "os/win/Handle.h"
#include "os/win/WindowClass.h"
#include "os/win/WindowObject.h"

namespace os {
namespace {

using win::WindowHandle;
using FontHandle = win::GdiObject<HFONT>;

constexpr char kFormClass[] = "MorvaneForm";
constexpr char kOwnerClass[] = "MorvaneApplication";
// No WS_CLIPCHILDREN: group boxes leave their inside for the window to paint.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Owned by the hidden application window, yet with a taskbar button.
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW;
// Control ids the system gives a meaning to (IDOK, IDCANCEL, ...) stay unused.
constexpr int kFirstCommandId = 1000;

// The screen's vertical logical DPI, or 96 when no screen DC can be had.
int ScreenDpi() {
  const win::WindowDc screen(nullptr);
  return screen ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
}

// One entry per description id, found again by Find.
struct Control {
  ControlKind kind;
  HWND window;              // the control; for a radio group its frame
  std::vector<HWND> items;  // radio group: one button per item
};

class WinForm final : public Form {
 public:
  explicit WinForm(const FormLayout& layout);
  ~WinForm() override { Close(); }  // while the members its messages use still live
  WinForm(const WinForm&) = delete;
  WinForm& operator=(const WinForm&) = delete;

  void OnClick(int buttonId, std::function<void()> handler) override;
  std::string Text(int editId) const override;
  void SetText(int editId, const std::string& text) override;
  bool Checked(int checkBoxId) const override;
  void SetChecked(int checkBoxId, bool checked) override;
  int ItemIndex(int radioGroupId) const override;
  void SetItemIndex(int radioGroupId, int index) override;
  std::optional<std::string> AskFileToOpen(const std::string& filter,
                                           const std::string& fileName) override;
  void Run() override;
  void Close() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void HandleClick(int commandId, HWND control);
  int DefaultCommandFor(HWND focus) const;

  int Scale(int pixelsAt96) const { return ScaleToDpi(pixelsAt96, dpi_); }
  Bounds Scale(const Bounds& at96) const { return ScaleToDpi(at96, dpi_); }
  int TextWidth(const std::string& text) const;
  void CreateFormWindow(const FormLayout& layout);
  void CreateControl(const ControlLayout& layout, const Bounds& bounds);
  Control CreateRadioGroup(const ControlLayout& layout, const Bounds& bounds, DWORD enabled);
  HWND AddChild(const char* windowClass, const std::string& text, DWORD style, DWORD exStyle,
                const Bounds& pixels);
  const Control& Find(int id, ControlKind kind) const;
  const Control& Find(int id) const;
  void KeepTabStopOnCheckedItem(const Control& group);

  int dpi_ = ScreenDpi();
  std::string appTitle_;
  WindowHandle owner_;
  FontHandle font_;                                     // outlives the controls that use it
  WindowHandle window_;                                 // released when the system destroys it
  std::map<int, Control> controls_;                     // by the description's id
  std::map<int, std::function<void()>> clickHandlers_;  // by command id
  // Each AddChild takes the next value, frames and radio items included: a label, then a group of
  // two items, get 1000, then 1001 for the frame, 1002 and 1003.
  int nextCommandId_ = kFirstCommandId;
  // Zero when no button is marked default; DM_GETDEFID then reports no default.
  int defaultCommandId_ = 0;
  HWND lastFocus_ = nullptr;  // given back when the window is activated again
};

// The owner comes first as the form window's owner, the font before the controls it is handed to,
// the form window before its children.
WinForm::WinForm(const FormLayout& layout) : appTitle_(layout.appTitle) {
  const std::vector<PlacedControl> placed = PlaceControls(layout);
  win::RegisterWindowClass(kOwnerClass, ::DefWindowProcA, layout.iconResource);
  win::RegisterWindowClass(kFormClass, WindowProc, layout.iconResource);
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  owner_ = WindowHandle(::CreateWindowExA(0, kOwnerClass, layout.appTitle.c_str(), WS_POPUP, 0, 0,
                                          0, 0, nullptr, nullptr, instance, nullptr));
  if (!owner_) throw std::runtime_error("cannot create the application window");
  font_ = FontHandle(::CreateFontA(Scale(layout.fontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                   FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                   layout.fontName.c_str()));
  CreateFormWindow(layout);
  for (const PlacedControl& control : placed) CreateControl(*control.layout, control.bounds);
}

void WinForm::CreateFormWindow(const FormLayout& layout) {
  // AdjustWindowRectEx grows the client size to the outer size for this style; centring then puts
  // a 600-wide window on a 1920-pixel screen at left 660.
  RECT frame{0, 0, Scale(layout.clientWidth), Scale(layout.clientHeight)};
  ::AdjustWindowRectEx(&frame, kFormStyle, FALSE, kFormExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  window_ = WindowHandle(::CreateWindowExA(kFormExStyle, kFormClass, layout.caption.c_str(),
                                           kFormStyle, left, top, width, height, owner_.Get(),
                                           nullptr, ::GetModuleHandleA(nullptr), this));
  if (!window_) throw std::runtime_error("cannot create the window");
}

// `bounds`: in the window's client area, at 96 DPI.
void WinForm::CreateControl(const ControlLayout& layout, const Bounds& bounds) {
  // The radio group is given the unscaled bounds, as RadioItemBounds works at 96 DPI before its
  // results are scaled.
  const Bounds pixels = Scale(bounds);
  const DWORD enabled = layout.enabled ? 0 : WS_DISABLED;
  Control control{layout.kind, nullptr, {}};
  switch (layout.kind) {
    case ControlKind::Label: {
      // Sized to its text, as the text may be wider in the font found here.
      Bounds fitted = pixels;
      fitted.width = std::max(pixels.width, TextWidth(layout.caption));
      control.window = AddChild("STATIC", layout.caption, SS_LEFTNOWORDWRAP | enabled, 0, fitted);
      break;
    }
    case ControlKind::Edit:
      control.window =
          AddChild("EDIT", layout.caption, WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL | enabled,
                   WS_EX_CLIENTEDGE, pixels);
      break;
    case ControlKind::Button: {
      const DWORD kind = layout.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      control.window =
          AddChild("BUTTON", layout.caption, WS_TABSTOP | WS_GROUP | kind | enabled, 0, pixels);
      // GetDlgCtrlID returns the command id AddChild gave; with several default buttons the last
      // one made wins.
      if (layout.isDefault) defaultCommandId_ = ::GetDlgCtrlID(control.window);
      break;
    }
    case ControlKind::GroupBox:
      control.window = AddChild("BUTTON", layout.caption, BS_GROUPBOX | enabled, 0, pixels);
      break;
    case ControlKind::RadioGroup: control = CreateRadioGroup(layout, bounds, enabled); break;
    case ControlKind::CheckBox:
      control.window = AddChild("BUTTON", layout.caption,
                                BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP | enabled, 0, pixels);
      break;
  }
  // emplace keeps the earlier entry when an id repeats.
  const auto added = controls_.emplace(layout.id, std::move(control)).first;
  // Run after the insert, because SetItemIndex finds the group by id; an index outside the items
  // leaves all unchecked.
  if (layout.kind == ControlKind::RadioGroup) SetItemIndex(added->first, layout.itemIndex);
}

// A frame, then one button per item.
Control WinForm::CreateRadioGroup(const ControlLayout& layout, const Bounds& bounds,
                                  DWORD enabled) {
  // The frame is made before its items and is the window Find returns for the group.
  Control group{ControlKind::RadioGroup,
                AddChild("BUTTON", layout.caption, BS_GROUPBOX | enabled, 0, Scale(bounds)),
                {}};
  const int count = static_cast<int>(layout.items.size());
  for (int i = 0; i < count; ++i) {
    // Only the first item carries WS_GROUP, so the items form one group that arrow keys move
    // through, up to the next control that starts one.
    const DWORD first = i == 0 ? WS_GROUP : 0;
    group.items.push_back(AddChild("BUTTON", layout.items[static_cast<std::size_t>(i)],
                                   BS_AUTORADIOBUTTON | first | enabled, 0,
                                   Scale(RadioItemBounds(bounds, i, count))));
  }
  return group;
}

HWND WinForm::AddChild(const char* windowClass, const std::string& text, DWORD style, DWORD exStyle,
                       const Bounds& pixels) {
  // For a child window the menu argument is its id, which WM_COMMAND reports back.
  const int commandId = nextCommandId_++;
  const HWND child =
      ::CreateWindowExA(exStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                        pixels.left, pixels.top, pixels.width, pixels.height, window_.Get(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(commandId)),
                        ::GetModuleHandleA(nullptr), nullptr);
  if (!child) throw std::runtime_error("cannot create a control");
  ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  return child;
}

// DT_CALCRECT only measures, with the form's font selected into the screen DC: one line's width in
// pixels, or 0 without a DC.
int WinForm::TextWidth(const std::string& text) const {
  const win::WindowDc screen(nullptr);
  if (!screen) return 0;
  const HGDIOBJ previous = ::SelectObject(screen.Get(), font_.Get());
  RECT extent{};
  ::DrawTextA(screen.Get(), text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
  ::SelectObject(screen.Get(), previous);  // the font must not be selected when it is deleted
  return extent.right - extent.left;
}

// Throws invalid_argument for an unknown id; Text and SetText use this form, so they accept a
// control of any kind.
const Control& WinForm::Find(int id) const {
  const auto found = controls_.find(id);
  if (found == controls_.end()) throw std::invalid_argument("no control with this id");
  return found->second;
}

const Control& WinForm::Find(int id, ControlKind kind) const {
  const Control& control = Find(id);
  if (control.kind != kind) throw std::invalid_argument("the control is of another kind");
  return control;
}

void WinForm::OnClick(int buttonId, std::function<void()> handler) {
  // Keyed by command id because WM_COMMAND carries that id; a second registration replaces the
  // first.
  clickHandlers_[::GetDlgCtrlID(Find(buttonId, ControlKind::Button).window)] = std::move(handler);
}

std::string WinForm::Text(int editId) const {
  const HWND control = Find(editId).window;
  // Room for the terminator, then cut to the count copied: "abc" gives a 4-char buffer, 3 copied,
  // size 3.
  std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(control)) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

void WinForm::SetText(int editId, const std::string& text) {
  ::SetWindowTextA(Find(editId).window, text.c_str());
}

bool WinForm::Checked(int checkBoxId) const {
  return ::SendMessageA(Find(checkBoxId, ControlKind::CheckBox).window, BM_GETCHECK, 0, 0) ==
         BST_CHECKED;
}

void WinForm::SetChecked(int checkBoxId, bool checked) {
  ::SendMessageA(Find(checkBoxId, ControlKind::CheckBox).window, BM_SETCHECK,
                 checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int WinForm::ItemIndex(int radioGroupId) const {
  const Control& group = Find(radioGroupId, ControlKind::RadioGroup);
  for (std::size_t i = 0; i < group.items.size(); ++i) {
    if (::SendMessageA(group.items[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
      return static_cast<int>(i);
  }
  return -1;
}

void WinForm::SetItemIndex(int radioGroupId, int index) {
  const Control& group = Find(radioGroupId, ControlKind::RadioGroup);
  for (std::size_t i = 0; i < group.items.size(); ++i) {
    // Only the item at `index` is checked; -1, or any index past the end, unchecks every item.
    const bool selected = static_cast<int>(i) == index;
    ::SendMessageA(group.items[i], BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  KeepTabStopOnCheckedItem(group);
}

// Tab enters a radio group at its checked item; the first one when none is.
void WinForm::KeepTabStopOnCheckedItem(const Control& group) {
  // The first pass learns whether any item is checked; the second gives WS_TABSTOP to checked
  // items, or item 0 when none is, and takes it from the rest: with three items and the second
  // checked, only item 1 keeps it.
  bool anyChecked = false;
  for (const HWND item : group.items) {
    anyChecked = anyChecked || ::SendMessageA(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  for (std::size_t i = 0; i < group.items.size(); ++i) {
    const HWND item = group.items[i];
    const bool stop = anyChecked ? ::SendMessageA(item, BM_GETCHECK, 0, 0) == BST_CHECKED : i == 0;
    const LONG_PTR style = ::GetWindowLongPtrA(item, GWL_STYLE);
    ::SetWindowLongPtrA(item, GWL_STYLE,
                        stop ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP}));
  }
}

std::optional<std::string> WinForm::AskFileToOpen(const std::string& filter,
                                                  const std::string& fileName) {
  return win::AskFileToOpen(window_.Get(), filter, fileName);
}

void WinForm::Run() {
  // Whatever GetNextDlgTabItem gives from a null start is what WM_ACTIVATE focuses when the shown
  // window is first activated.
  lastFocus_ = ::GetNextDlgTabItem(window_.Get(), nullptr, FALSE);
  ::ShowWindow(window_.Get(), SW_SHOWNORMAL);
  ::UpdateWindow(window_.Get());
  MSG message;
  // Ends once WM_NCDESTROY has emptied window_, or when GetMessageA returns 0 or -1; window_ is
  // checked again because sent messages handled inside GetMessageA can close the window.
  while (window_ && ::GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (window_ && ::IsDialogMessageA(window_.Get(), &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

void WinForm::Close() {
  // Reset empties window_ before DestroyWindow, so the Release in WM_NCDESTROY then finds nothing;
  // when the system destroys the window instead, that Release keeps window_ from destroying it
  // again. On an empty window_ nothing happens.
  window_.Reset();  // WM_NCDESTROY lets go of it on the way
}

LRESULT CALLBACK WinForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = win::WindowObject<WinForm>(window, message, lParam);
  if (!form) return ::DefWindowProcA(window, message, wParam, lParam);
  // Exceptions must not unwind through the system's frames.
  try {
    // A std::exception's text is shown in a message box titled with the app title, anything else
    // is dropped, and either way the message returns 0.
    return form->Handle(window, message, wParam, lParam);
  } catch (const std::exception& error) {
    ::MessageBoxA(window, error.what(), form->appTitle_.c_str(), MB_ICONERROR);
  } catch (...) {
  }
  return 0;
}

LRESULT WinForm::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Only BN_CLICKED is acted on; the low word is the child's command id, lParam the control.
      if (HIWORD(wParam) == BN_CLICKED) HandleClick(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case DM_GETDEFID:
      // IsDialogMessage asks this when Enter is pressed; DC_HASDEFID in the high word marks the
      // low word as a command id, and 0 means none.
      if (const int id = DefaultCommandFor(::GetFocus())) return MAKELRESULT(id, DC_HASDEFID);
      return 0;
    case WM_ACTIVATE:
      // Focus is saved on deactivation and given back on activation while still a child; returning
      // 0 keeps DefWindowProcA from focusing the form itself.
      if (LOWORD(wParam) == WA_INACTIVE) {
        lastFocus_ = ::GetFocus();
      } else if (lastFocus_ && ::IsChild(window, lastFocus_)) {
        ::SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      // The window is already gone, so window_ only lets go of the handle, and its user data is
      // cleared.
      window_.Release();
      ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      break;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

void WinForm::HandleClick(int commandId, HWND control) {
  // A click on a radio item has just checked it, so the tab stop moves with it; only radio groups
  // have items.
  for (const auto& [id, entry] : controls_) {
    if (std::find(entry.items.begin(), entry.items.end(), control) != entry.items.end()) {
      KeepTabStopOnCheckedItem(entry);
    }
  }
  const auto handler = clickHandlers_.find(commandId);
  if (handler != clickHandlers_.end()) handler->second();
}

// Enter presses the focused push button, else the default one.
int WinForm::DefaultCommandFor(HWND focus) const {
  // Only a push button counts, so a focused check box or radio item falls back to the default.
  for (const auto& [id, control] : controls_) {
    if (control.kind == ControlKind::Button && control.window == focus)
      return ::GetDlgCtrlID(focus);
  }
  return defaultCommandId_;
}

}  // namespace

std::unique_ptr<Form> BuildForm(const FormLayout& layout) {
  // Button, edit and static classes are set up before any window is made; exceptions from the
  // constructor reach the caller.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  return std::make_unique<WinForm>(layout);
}

}  // namespace os
