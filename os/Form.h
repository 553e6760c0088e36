#pragma once
// A main window built from a plain description of its controls, with a
// handler per button, the controls' values read and written by id, and the
// file-open dialog.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace os {

enum class ControlKind {
  Label,       // static text
  Edit,        // single-line edit; `caption` is its first text
  Button,      // push button
  GroupBox,    // a frame with a caption that holds other controls
  RadioGroup,  // a frame holding one radio button per item, laid out evenly
  CheckBox,
};

// Pixels at 96 DPI, scaled to the screen's DPI when the window is built.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ControlLayout {
  ControlKind kind = ControlKind::Label;
  int id = 0;  // nonzero, unique in the window
  std::string caption;
  Bounds bounds;     // relative to the parent
  int parent = 0;    // id of the group box holding it; 0: the window itself
  int tabOrder = 0;  // among the controls of the same parent
  bool enabled = true;
  bool isDefault = false;          // Button: pressed by Enter
  std::vector<std::string> items;  // RadioGroup
  int itemIndex = -1;              // RadioGroup: the item selected at first
};

struct FormLayout {
  std::string appTitle;  // the program's title, kept by its hidden owner window
  int iconResource = 0;  // the program's icon resource; 0: the system's application icon
  std::string caption;
  int clientWidth = 0;  // at 96 DPI
  int clientHeight = 0;
  std::string fontName;  // the nearest font is taken when it is missing
  int fontHeight = 0;    // pixels at 96 DPI; negative: character height
  std::vector<ControlLayout> controls;
};

// A built window: single fixed border, button-face colour, centred on the
// desktop. Ids are those of the layout.
class Form {
 public:
  virtual ~Form() = default;

  virtual void OnClick(int buttonId, std::function<void()> handler) = 0;

  virtual std::string Text(int editId) const = 0;
  virtual void SetText(int editId, const std::string& text) = 0;
  virtual bool Checked(int checkBoxId) const = 0;
  virtual void SetChecked(int checkBoxId, bool checked) = 0;
  virtual int ItemIndex(int radioGroupId) const = 0;  // -1: none selected
  virtual void SetItemIndex(int radioGroupId, int index) = 0;

  // The file-open dialog, modal to this window. `filter` is
  // "Description|pattern" pairs joined by '|'. The chosen full path, or
  // nothing when it was cancelled.
  virtual std::optional<std::string> AskFileToOpen(const std::string& filter,
                                                   const std::string& fileName) = 0;

  // Shows the window and handles its messages until it is closed, by the
  // user or by Close().
  virtual void Run() = 0;
  virtual void Close() = 0;
};

// Builds the window and its controls, not yet shown.
std::unique_ptr<Form> BuildForm(const FormLayout& layout);

}  // namespace os
