#pragma once
// The handheld desktop's list of users, `<desktop folder>\users.dat`: who
// synchronises with this PC, under which id, and the name of each user's
// folder (often not the user's name).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HotSyncUser {
  std::uint32_t id = 0;  // 0: none; 1-255: a profile, not a handheld
  std::string name;
  std::string directory;
};

// The users the file lists, as far as they can be read: a short, damaged or
// foreign file gives fewer users or none, never an error.
std::vector<HotSyncUser> ReadUsersDat(std::string_view bytes);
