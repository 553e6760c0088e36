#pragma once
#include <string>

// Hands a database to the handheld desktop (DesktopKeys.h names its
// settings): copied into the user's install folder when "Just copy" is set,
// else given to the desktop's install tool, whose windows are confirmed
// when the settings ask for it. Every failure is reported to the user.
void InstallOnHandheld(const std::string& pdbPath);
