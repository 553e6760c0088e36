#include "setup/Form1.h"

#include "Version.h"
#include "os/Files.h"
#include "os/MessageBox.h"
#include "settings/Options.h"
#include "setup/Resources.h"
#include "setup/ShellVerbs.h"

namespace {

constexpr int kTextItem = 0;
constexpr int kHtmlItem = 1;
constexpr int kPalmDocItem = 0;
constexpr int kPluckerItem = 1;

constexpr const char* kConverterFilter = "ISiloX.exe application|ISiloX.exe";
constexpr const char* kConverterName = "ISiloX.exe";

os::ControlLayout Control(os::ControlKind kind, int id, const char* caption, os::Bounds bounds,
                          int tabOrder, int parent = 0) {
  os::ControlLayout control;
  control.kind = kind;
  control.id = id;
  control.caption = caption;
  control.bounds = bounds;
  control.tabOrder = tabOrder;
  control.parent = parent;
  return control;
}

os::ControlLayout Option(int id, const char* caption, os::Bounds bounds, int tabOrder) {
  return Control(os::ControlKind::CheckBox, id, caption, bounds, tabOrder, kGroupBox1);
}

}  // namespace

os::FormLayout Form1Layout() {
  using K = os::ControlKind;
  os::FormLayout layout;
  // The taskbar has always shown this title, whatever the version: users and
  // scripts that look for the running setup window find it by it. The
  // window's own caption carries the real version.
  layout.appTitle = "Morvane v1.2a";
  layout.iconResource = MORVANE_ICON;
  layout.caption = "Morvane v" MORVANE_VERSION_SHORT;
  layout.clientWidth = 572;
  layout.clientHeight = 223;
  layout.fontName = "MS Sans Serif";
  layout.fontHeight = -11;

  os::ControlLayout edit = Control(K::Edit, kEdit1, kConverterName, {16, 24, 457, 21}, 0);
  edit.enabled = false;
  os::ControlLayout ok = Control(K::Button, kBitBtn3, "Ok", {476, 148, 75, 25}, 2);
  ok.isDefault = true;
  os::ControlLayout format =
      Control(K::RadioGroup, kRadioGroup1,
              "MS Word DOC conversion temporary format:", {316, 60, 241, 73}, 3);
  format.items = {"Text", "Html"};
  format.itemIndex = kTextItem;
  // Below the options, so that every other control keeps its place; last in
  // the tab order.
  os::ControlLayout documents = Control(K::RadioGroup, kRadioGroup2,
                                        "Documents made by MorvaneDoc.exe:", {12, 156, 297, 57}, 5);
  documents.items = {"Text for any document reader", "Pictures and links, for the Plucker viewer"};
  documents.itemIndex = kPalmDocItem;

  layout.controls = {
      Control(K::Label, kLabel1, "Path to \"iSiloX.exe\":", {16, 8, 96, 13}, 0),
      edit,
      Control(K::Button, kBitBtn1, "Browse...", {480, 22, 75, 25}, 1),
      ok,
      format,
      Control(K::GroupBox, kGroupBox1, "Options: ", {12, 60, 297, 89}, 4),
      Option(kCheckBox2, "Just copy to install directory", {8, 13, 225, 17}, 0),
      Option(kCheckBox3, "Use file name as document title", {8, 31, 185, 17}, 1),
      Option(kCheckBox5, "Press all buttons in dialogs automatically", {8, 48, 213, 17}, 2),
      Option(kCheckBox1, "Use only english pdb filenames (also remove spaces)", {8, 64, 281, 17},
             3),
      documents,
  };
  return layout;
}

TForm1::TForm1(os::Form& form) : form_(form) {
  form_.OnClick(kBitBtn1, [this] { BitBtn1Click(); });
  form_.OnClick(kBitBtn3, [this] { BitBtn3Click(); });
}

void TForm1::FormCreate() {
  LoadOptions();
  form_.SetText(kEdit1, Options.ISiloPath);
  if (Options.UseHtml) form_.SetItemIndex(kRadioGroup1, kHtmlItem);
  form_.SetChecked(kCheckBox2, Options.JustCopy);
  form_.SetChecked(kCheckBox3, Options.UseFileName);
  form_.SetChecked(kCheckBox5, Options.PressButtons);
  form_.SetChecked(kCheckBox1, Options.EnglishPdbFilename);
  const bool plucker = Options.DocumentFormat == TDocumentFormat::Plucker;
  form_.SetItemIndex(kRadioGroup2, plucker ? kPluckerItem : kPalmDocItem);
  RegisterShellVerbs();
}

void TForm1::BitBtn1Click() {
  if (const auto chosen = form_.AskFileToOpen(kConverterFilter, kConverterName)) {
    form_.SetText(kEdit1, *chosen);
  }
}

void TForm1::BitBtn3Click() {
  if (!os::FileExists(form_.Text(kEdit1))) {
    const int answer = os::ShowMessage(
        "Path to ISiloX application not specified. Program will not work. Are you sure to exit ?",
        "Warning", os::kMbYesNo);
    if (answer == os::kIdNo) return;
  }
  Options.ISiloPath = form_.Text(kEdit1);
  Options.UseHtml = form_.ItemIndex(kRadioGroup1) == kHtmlItem;
  Options.JustCopy = form_.Checked(kCheckBox2);
  Options.UseFileName = form_.Checked(kCheckBox3);
  Options.PressButtons = form_.Checked(kCheckBox5);
  Options.EnglishPdbFilename = form_.Checked(kCheckBox1);
  Options.DocumentFormat = form_.ItemIndex(kRadioGroup2) == kPluckerItem ? TDocumentFormat::Plucker
                                                                         : TDocumentFormat::PalmDoc;
  if (!SaveOptions()) {
    // The window stays open: the user can still change the choices or close it.
    os::ShowMessage("Unable to save settings to \"" + OptionsFilePath() + "\".", "Error",
                    os::kMbIconError);
    return;
  }
  form_.Close();
}

void RunSetupWindow() {
  const std::unique_ptr<os::Form> form = os::BuildForm(Form1Layout());
  TForm1 form1(*form);
  form1.FormCreate();
  form->Run();
}
