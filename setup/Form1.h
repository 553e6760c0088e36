#pragma once
// The setup window: the converter's path and the options, saved by "Ok".
#include "os/Form.h"

// Control ids of the setup window.
enum Form1Control : int {
  kLabel1 = 100,
  kEdit1,
  kBitBtn1,      // "Browse..."
  kBitBtn3,      // "Ok"
  kRadioGroup1,  // Text / Html
  kGroupBox1,
  kCheckBox2,    // just copy
  kCheckBox3,    // file name as title
  kCheckBox5,    // press buttons
  kCheckBox1,    // english file names
  kRadioGroup2,  // what MorvaneDoc.exe writes: text / Plucker
};

// The window as designed, before the settings are put into it.
os::FormLayout Form1Layout();

class TForm1 {
 public:
  // Wires the buttons of `form`, built from Form1Layout().
  explicit TForm1(os::Form& form);

  // Loads the settings into the controls, then registers the Explorer
  // entries (before the window is shown).
  void FormCreate();
  void BitBtn1Click();  // "Browse...": picks the converter
  void BitBtn3Click();  // "Ok": saves the settings and closes; stays open when they cannot be saved

 private:
  os::Form& form_;
};

// Shows the setup window as the program's main window and runs its message
// loop until it is closed.
void RunSetupWindow();
