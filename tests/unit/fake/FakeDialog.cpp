// os/Dialog.h acting on fake::Dialogs(). Anything a real window would not
// allow (an unknown id, a control of another kind, a click on a disabled
// control, an unscripted file dialog) throws, so the test sees the fault.
#include "tests/unit/fake/FakeDialog.h"

#include <functional>
#include <stdexcept>

#include "tests/unit/fake/FakeOs.h"

namespace fake {
namespace {

// Every rule check goes through this helper, so a broken rule surfaces as a std::logic_error
// carrying the fault text rather than as a return value the program could ignore.
void Require(bool condition, const std::string& fault) {
  if (!condition) throw std::logic_error(fault);
}

// Two passes are needed: the first records the kind of every id, so the second can check a parent
// that appears later in the list. Id 0 is refused because a parent of 0 means the control has
// none. An initial item of -1 means nothing is selected, so with three items the accepted range is
// -1 to 2.
void CheckLayout(const os::FormLayout& layout) {
  std::map<int, os::ControlKind> kinds;
  for (const os::ControlLayout& control : layout.controls) {
    Require(control.id != 0 && !kinds.count(control.id), "control id missing or repeated");
    kinds[control.id] = control.kind;
  }
  for (const os::ControlLayout& control : layout.controls) {
    Require(control.parent == 0 || kinds[control.parent] == os::ControlKind::GroupBox,
            "a control's parent is not a group box");
    Require(control.itemIndex >= -1 && control.itemIndex < static_cast<int>(control.items.size()),
            "initial item out of range");
  }
}

class FakeForm final : public os::Form {
 public:
  // The layout is checked before any state changes, so a bad layout throws and leaves Dialogs() as
  // it was. Otherwise the control map is replaced, so only this form's ids can be found. Each
  // control's text starts as its caption and its check box starts unchecked.
  explicit FakeForm(const os::FormLayout& layout) {
    CheckLayout(layout);
    Dialogs().built = layout;
    Dialogs().controls.clear();
    for (const os::ControlLayout& control : layout.controls) {
      Dialogs().controls[control.id] =
          FakeControl{control, control.caption, false, control.itemIndex};
    }
  }

  // Only the id and the kind are checked here, so a disabled button can still get a handler.
  // Clicking it later through the script is what throws.
  void OnClick(int buttonId, std::function<void()> handler) override {
    Find(buttonId, os::ControlKind::Button);
    handlers_[buttonId] = std::move(handler);
  }
  std::string Text(int editId) const override { return Find(editId).text; }
  void SetText(int editId, const std::string& text) override { Find(editId).text = text; }
  bool Checked(int checkBoxId) const override {
    return Find(checkBoxId, os::ControlKind::CheckBox).checked;
  }
  void SetChecked(int checkBoxId, bool checked) override {
    Find(checkBoxId, os::ControlKind::CheckBox).checked = checked;
  }
  int ItemIndex(int radioGroupId) const override {
    return Find(radioGroupId, os::ControlKind::RadioGroup).itemIndex;
  }
  void SetItemIndex(int radioGroupId, int index) override {
    FakeControl& group = Find(radioGroupId, os::ControlKind::RadioGroup);
    Require(index >= -1 && index < static_cast<int>(group.layout.items.size()),
            "item out of range");
    group.itemIndex = index;
  }

  // The call is recorded before the script is checked, so an unscripted dialog still shows up in
  // fileDialogs when it throws. Choices are taken from the front, one per call.
  std::optional<std::string> AskFileToOpen(const std::string& filter,
                                           const std::string& fileName) override {
    Require(Dialogs().shown && !Dialogs().closed, "file dialog without its window");
    Dialogs().fileDialogs.push_back({filter, fileName});
    Require(!Dialogs().fileChoices.empty(), "unscripted file dialog");
    const std::optional<std::string> choice = Dialogs().fileChoices.front();
    Dialogs().fileChoices.erase(Dialogs().fileChoices.begin());
    return choice;
  }

  // Scripted actions are replayed in order until one of them closes the window, possibly from
  // inside a click handler, or the script runs out. Actions queued after a close are left unused.
  void Run() override {
    Require(!Dialogs().shown, "window shown twice");
    Dialogs().shown = true;
    Current().log.push_back("show " + Dialogs().built->caption);
    while (!Dialogs().closed && !Dialogs().userActions.empty()) {
      const UserAction action = Dialogs().userActions.front();
      Dialogs().userActions.erase(Dialogs().userActions.begin());
      Perform(action);
    }
    if (!Dialogs().closed) Current().log.push_back("left open");
  }

  void Close() override {
    Dialogs().closed = true;
    Current().log.push_back("close");
  }

 private:
  // The three lookups build on each other: id, then kind, then enabled. Program-side accessors use
  // Find, so the program may still read and set disabled controls. Only scripted user actions use
  // Usable.
  static FakeControl& Find(int id) {
    const auto found = Dialogs().controls.find(id);
    Require(found != Dialogs().controls.end(), "no control " + std::to_string(id));
    return found->second;
  }
  static FakeControl& Find(int id, os::ControlKind kind) {
    FakeControl& control = Find(id);
    Require(control.layout.kind == kind, "control " + std::to_string(id) + " is of another kind");
    return control;
  }
  static FakeControl& Usable(int id, os::ControlKind kind) {
    FakeControl& control = Find(id, kind);
    Require(control.layout.enabled, "control " + std::to_string(id) + " is disabled");
    return control;
  }

  void Perform(const UserAction& action) {
    switch (action.kind) {
      case UserAction::Click: {
        Usable(action.id, os::ControlKind::Button);
        const auto handler = handlers_.find(action.id);
        if (handler != handlers_.end()) handler->second();
        break;
      }
      case UserAction::Check:
      case UserAction::Uncheck:
        Usable(action.id, os::ControlKind::CheckBox).checked = action.kind == UserAction::Check;
        break;
      case UserAction::SelectItem:
        Usable(action.id, os::ControlKind::RadioGroup);
        // SetItemIndex checks the range again, so selecting item 5 of a three-item group throws.
        SetItemIndex(action.id, action.item);
        break;
      case UserAction::CloseBox: Close(); break;
    }
  }

  std::map<int, std::function<void()>> handlers_;
};

}  // namespace

// The function-local static is created on first use and outlives every form, so a test can inspect
// it after the form is destroyed. ResetDialogs assigns a fresh default state.
DialogWorld& Dialogs() {
  static DialogWorld state;
  return state;
}

void ResetDialogs() { Dialogs() = DialogWorld{}; }

}  // namespace fake

namespace os {

std::unique_ptr<Form> BuildForm(const FormLayout& layout) {
  return std::make_unique<fake::FakeForm>(layout);
}

}  // namespace os
