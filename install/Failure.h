#pragma once
// How a send reports what stopped it: a message box captioned "Morvane"
// with the error icon.
#include <string>

void ShowFailure(const std::string& text);
