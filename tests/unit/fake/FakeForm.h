#pragma once
// A scripted stand-in for os/Form.h: the window is built in memory, and
// once it is shown a scripted user acts on it. The window's state stays
// readable after the program is done with it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "os/Form.h"

namespace fake {

// One thing the user does while the window is shown.
struct UserAction {
  enum Kind { Click, Check, Uncheck, SelectItem, CloseBox } kind;
  int id = 0;
  int item = 0;  // SelectItem
};

inline UserAction ClickOn(int buttonId) { return {UserAction::Click, buttonId, 0}; }
inline UserAction CheckOn(int checkBoxId) { return {UserAction::Check, checkBoxId, 0}; }
inline UserAction UncheckOn(int checkBoxId) { return {UserAction::Uncheck, checkBoxId, 0}; }
inline UserAction SelectItemOf(int radioGroupId, int item) {
  return {UserAction::SelectItem, radioGroupId, item};
}
inline UserAction PressCloseBox() { return {UserAction::CloseBox, 0, 0}; }

struct FileDialogCall {
  std::string filter;
  std::string fileName;
};

struct FakeControl {
  os::ControlLayout layout;
  std::string text;
  bool checked = false;
  int itemIndex = -1;
};

struct FormWorld {
  // The script: what the user does, in order, once the window is shown, and
  // the files chosen in the file-open dialogs (nullopt: cancelled). A file
  // dialog nobody scripted is a fault of the program under test.
  std::vector<UserAction> userActions;
  std::vector<std::optional<std::string>> fileChoices;

  // What happened. The log of fake::Current() also gets "show <caption>",
  // "close" and "left open".
  std::optional<os::FormLayout> built;
  std::map<int, FakeControl> controls;  // by id: the values as the window left them
  std::vector<FileDialogCall> fileDialogs;
  bool shown = false;
  bool closed = false;
};

FormWorld& Forms();
void ResetForms();

}  // namespace fake
