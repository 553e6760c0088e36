// os/Form.h acting on fake::Forms(). Anything a real window would not
// allow (an unknown id, a control of another kind, a click on a disabled
// control, an unscripted file dialog) throws, so the test sees the fault.
#include "tests/unit/fake/FakeForm.h"

#include <functional>
#include <stdexcept>

#include "tests/unit/fake/FakeOs.h"

namespace fake {
namespace {

// A failed rule throws std::logic_error with the fault text, so the test fails at the exact call
// that broke it.
void Require(bool condition, const std::string& fault) {
  if (!condition) throw std::logic_error(fault);
}

// The first pass collects each id's kind, so the second pass can check parents that are listed
// after their children. Id 0 is refused since parent 0 stands for no parent. An initial item must
// lie between -1 (none selected) and the last item: with 4 items, -1 to 3.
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
  // Validation comes first, so an invalid layout throws before Forms() changes. The control map is
  // then cleared and refilled, text starts as the caption, and checked starts false.
  explicit FakeForm(const os::FormLayout& layout) {
    CheckLayout(layout);
    Forms().built = layout;
    Forms().controls.clear();
    for (const os::ControlLayout& control : layout.controls) {
      Forms().controls[control.id] =
          FakeControl{control, control.caption, false, control.itemIndex};
    }
  }

  // Registration checks only that the id names a button, not that it is enabled. A scripted click
  // on a disabled button is what throws.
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

  // The dialog is logged in fileDialogs before the script is consulted, so even an unscripted one
  // that throws is on record. Each call consumes the front choice.
  std::optional<std::string> AskFileToOpen(const std::string& filter,
                                           const std::string& fileName) override {
    Require(Forms().shown && !Forms().closed, "file dialog without its window");
    Forms().fileDialogs.push_back({filter, fileName});
    Require(!Forms().fileChoices.empty(), "unscripted file dialog");
    const std::optional<std::string> choice = Forms().fileChoices.front();
    Forms().fileChoices.erase(Forms().fileChoices.begin());
    return choice;
  }

  // The loop replays actions in order and stops as soon as the window is closed, whether by the
  // close box or by a handler calling Close(). Any remaining actions stay in userActions.
  void Run() override {
    Require(!Forms().shown, "window shown twice");
    Forms().shown = true;
    Current().log.push_back("show " + Forms().built->caption);
    while (!Forms().closed && !Forms().userActions.empty()) {
      const UserAction action = Forms().userActions.front();
      Forms().userActions.erase(Forms().userActions.begin());
      Perform(action);
    }
    if (!Forms().closed) Current().log.push_back("left open");
  }

  void Close() override {
    Forms().closed = true;
    Current().log.push_back("close");
  }

 private:
  // The lookups are layered: existence, then kind, then enabled. The program's own accessors stop
  // at Find, so they work on disabled controls too. Only scripted actions go through Usable.
  static FakeControl& Find(int id) {
    const auto found = Forms().controls.find(id);
    Require(found != Forms().controls.end(), "no control " + std::to_string(id));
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
        // The range check in SetItemIndex applies to scripted selections too: item 3 of a
        // three-item group throws.
        SetItemIndex(action.id, action.item);
        break;
      case UserAction::CloseBox: Close(); break;
    }
  }

  std::map<int, std::function<void()>> handlers_;
};

}  // namespace

// Created on first use as a function-local static, it keeps the last window's state after the form
// is gone. ResetForms replaces it with a default FormWorld.
FormWorld& Forms() {
  static FormWorld state;
  return state;
}

void ResetForms() { Forms() = FormWorld{}; }

}  // namespace fake

namespace os {

std::unique_ptr<Form> BuildForm(const FormLayout& layout) {
  return std::make_unique<fake::FakeForm>(layout);
}

}  // namespace os
