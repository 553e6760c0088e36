#pragma once
// The handheld desktop's settings, under HKEY_CURRENT_USER:
//   Software\U.S. Robotics\Pilot Desktop
//     Core             "Path"           its program folder (holds instapp.exe)
//     Preferences      "LastUserName"   the user whose install folder is used
//     HotSync Manager  "Install<id as signed decimal>"  DWORD, bit 0: files
//                                       wait for the handheld's RAM
#include <string>

// The key of one of the desktop's settings groups above, by its name.
inline std::string DesktopKey(const std::string& group) {
  return "Software\\U.S. Robotics\\Pilot Desktop\\" + group;
}
