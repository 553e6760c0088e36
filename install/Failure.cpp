#include "install/Failure.h"

#include "os/MessageBox.h"

void ShowFailure(const std::string& text) { os::ShowMessage(text, "Morvane", os::kMbIconError); }
