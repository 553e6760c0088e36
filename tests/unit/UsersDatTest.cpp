#include "install/UsersDat.h"

#include <gtest/gtest.h>

#include "standins/desktop/UsersDatFile.h"

namespace {

using users_dat::Entry;

// Reads from a buffer of exactly the file's size, so that AddressSanitizer
// sees any read past its end.
std::vector<HotSyncUser> Read(const std::string& file) {
  const std::vector<char> exact(file.begin(), file.end());
  return ReadUsersDat(std::string_view(exact.data(), exact.size()));
}

void ExpectUsers(const std::vector<HotSyncUser>& read, const std::vector<Entry>& expected) {
  ASSERT_EQ(read.size(), expected.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].id, expected[i].id) << i;
    EXPECT_EQ(read[i].name, expected[i].name) << i;
    EXPECT_EQ(read[i].directory, expected[i].directory) << i;
  }
}

const std::vector<Entry> kThreeUsers{{3138288777u, "John Smith", "SmithJ"},
                                     {7, "Profile", "Profile"},
                                     {42, std::string(300, 'L'), "Long"}};

struct WellFormed {
  const char* name;
  std::vector<Entry> users;
};

class WellFormedFiles : public ::testing::TestWithParam<WellFormed> {};

TEST_P(WellFormedFiles, GiveEveryUser) {
  ExpectUsers(Read(users_dat::File(GetParam().users)), GetParam().users);
}

INSTANTIATE_TEST_SUITE_P(Table, WellFormedFiles,
                         ::testing::Values(WellFormed{"OneUser", {{1234, "Anna", "Anna"}}},
                                           WellFormed{"SeveralWithOtherFolderNames", kThreeUsers},
                                           WellFormed{"LowAndHighIds",
                                                      {{0, "None", "N"},
                                                       {255, "Top profile", "T"},
                                                       {256, "First handheld", "F"},
                                                       {0xFFFFFFFFu, "Max", "M"}}},
                                           WellFormed{"NoUsers", {}}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(UsersDat, CutShortAnywhereGivesTheUsersReadSoFar) {
  const std::string file = users_dat::File(kThreeUsers);
  for (std::size_t size = 0; size < file.size(); ++size) {
    const std::vector<HotSyncUser> read = Read(file.substr(0, size));
    ASSERT_LE(read.size(), kThreeUsers.size()) << size;
    ExpectUsers(read, std::vector<Entry>(kThreeUsers.begin(), kThreeUsers.begin() + read.size()));
  }
  EXPECT_EQ(Read(file.substr(0, file.size() - 1)).size(), 3u);  // the last settings are not needed
}

// The settings after the last user's folder name are not needed: a file that
// ends right after that name still gives every user.
TEST(UsersDat, FileEndingRightAfterAUsersFolderNameGivesThatUser) {
  for (std::size_t count = 1; count <= kThreeUsers.size(); ++count) {
    const std::vector<Entry> users(kThreeUsers.begin(), kThreeUsers.begin() + count);
    const std::string file = users_dat::File(users);
    const std::string lastFolder = users_dat::Text(users.back().directory);
    const std::size_t end = file.rfind(lastFolder) + lastFolder.size();
    ExpectUsers(Read(file.substr(0, end)), users);
  }
}

TEST(UsersDat, ForeignOrDamagedFilesGiveNoUsersOrFewer) {
  EXPECT_TRUE(Read("").empty());
  EXPECT_TRUE(Read("[Options]\r\nNot=users\r\n").empty());
  std::string noClass = users_dat::File(kThreeUsers);
  noClass[2] = 0;  // the class flag is not 0xFFFF
  EXPECT_TRUE(Read(noClass).empty());

  std::string countTooHigh = users_dat::File({kThreeUsers[0]});
  countTooHigh[0] = 9;
  EXPECT_EQ(Read(countTooHigh).size(), 1u);

  const std::string longName = users_dat::U16(1) + users_dat::U16(0xFFFF) + users_dat::U16(1) +
                               users_dat::U16(5) + "CUser" + users_dat::U32(5) + "\xFF" +
                               users_dat::U16(0xFFFF) + "short";
  EXPECT_TRUE(Read(longName).empty());  // a length beyond the end of the file
}

}  // namespace

// The desktop stand-in reads the file with a reader of its own, so that the
// end-to-end tests check the program's reader against it: both must read
// back what the stand-in writes, and neither a user cut short.
TEST(StandinUsersDatReader, ReadsBackWhatTheStandinWritesAndNoUserCutShort) {
  const std::string file = users_dat::File(kThreeUsers);
  const auto whole = users_dat::Reader(file).Users();
  ASSERT_EQ(whole.size(), kThreeUsers.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(whole[i].id, kThreeUsers[i].id) << i;
    EXPECT_EQ(whole[i].name, kThreeUsers[i].name) << i;
    EXPECT_EQ(whole[i].directory, kThreeUsers[i].directory) << i;
  }
  const std::size_t twoUsers = users_dat::File({kThreeUsers[0], kThreeUsers[1]}).size();
  EXPECT_EQ(users_dat::Reader(file.substr(0, twoUsers + 12)).Users().size(), 2u);
  EXPECT_TRUE(users_dat::Reader(file.substr(0, users_dat::File({}).size() + 2)).Users().empty());
  EXPECT_TRUE(users_dat::Reader(std::string_view("\x01\x00\xFE\xFF", 4))
                  .Users()
                  .empty());  // no class entry
}
