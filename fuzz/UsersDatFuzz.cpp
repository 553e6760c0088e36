// The handheld desktop's users.dat, damaged or foreign.
#include "fuzz/Fuzz.h"
#include "install/UsersDat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<HotSyncUser> users = ReadUsersDat(fuzz::Bytes(data, size));
  const unsigned count = size >= 2 ? data[0] | (data[1] << 8) : 0;
  FUZZ_CHECK(users.size() <= count);
  for (const HotSyncUser& user : users) FUZZ_CHECK(user.name.size() + user.directory.size() < size);
  return 0;
}
