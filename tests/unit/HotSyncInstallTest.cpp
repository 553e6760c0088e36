/*
 * Checks how CopyForHotSync puts a database where the Palm desktop's next HotSync installs it. The
 * user's folder comes from users.dat when that file lists the user under a usable folder name, and
 * from the user name otherwise. The file is copied into that folder's Install folder, which is
 * made if missing, and a listed user other than the profile gets an Install flag under the HotSync
 * Manager key. HotSyncWorld builds such a desktop, the parameterized suites vary it per case, and
 * each failure must show one error box.
 */
#include "install/HotSyncInstall.h"

#include "standins/desktop/UsersDatFile.h"
#include "tests/unit/fake/Fixture.h"

namespace {

constexpr const char* kPdb = "C:\\Temp\\page42.pdb";
constexpr const char* kHotSync = "HKCU\\Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager";
// 3138288777 - 2^32 = -1156678519: the flag name carries the id read as a signed 32-bit number.
constexpr const char* kJohnsFlag = "Install-1156678519";  // id 3138288777

// The desktop in C:\Palm lists John Smith (folder SmithJ) and a profile.
class HotSyncWorld : public WorldTest {
 public:
  // Anna is not in users.dat, and her folder holds a lower-case install folder.
  void SetUp() override {
    WorldTest::SetUp();
    world().AddFile(kPdb, "pdb");
    world().AddFile(
        "C:\\Palm\\users.dat",
        users_dat::File({{255, "Profile", "Prof"}, {3138288777u, "John Smith", "SmithJ"}}));
    world().AddDir("C:\\Palm\\SmithJ\\Install");
    world().AddDir("C:\\Palm\\Prof\\Install");
    world().AddDir("C:\\Palm\\Anna\\install");
  }
  // The flags under the HotSync key, as "NAME=value" with upper-cased names.
  std::vector<std::string> Flags() {
    std::vector<std::string> flags;
    // Looked up by the upper-cased key path, the form in which the fake world holds it.
    const auto key =
        world().dwords.find("HKCU\\SOFTWARE\\U.S. ROBOTICS\\PILOT DESKTOP\\HOTSYNC MANAGER");
    // No key means no flags, which is the expectation for users who get none.
    if (key == world().dwords.end()) return flags;
    for (const auto& [name, value] : key->second)
      flags.push_back(name + "=" + std::to_string(value));
    return flags;
  }
};

struct FolderCase {
  const char* name;
  const char* user;
  std::function<void(fake::World&)> arrange;
  const char* copiedTo;
  std::vector<std::string> flags;  // upper-cased value names
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class HotSyncFolders : public HotSyncWorld, public ::testing::WithParamInterface<FolderCase> {};

// arrange runs after SetUp, so a case can replace users.dat or remove folders before the copy.
TEST_P(HotSyncFolders, DatabaseLandsInTheUsersInstallFolder) {
  GetParam().arrange(world());
  CopyForHotSync("C:\\Palm", GetParam().user, kPdb);
  EXPECT_TRUE(world().messages.empty());
  EXPECT_EQ(world().FileContent(GetParam().copiedTo), "pdb");
  EXPECT_EQ(Flags(), GetParam().flags);
}

const auto kNothing = [](fake::World&) {};

INSTANTIATE_TEST_SUITE_P(
    Table, HotSyncFolders,
    ::testing::Values(
        FolderCase{"FolderNamedByUsersDat",
                   "John Smith",
                   kNothing,
                   "C:\\Palm\\SmithJ\\Install\\page42.pdb",
                   {"INSTALL-1156678519=1"}},
        FolderCase{"NameInOtherCase",
                   "JOHN SMITH",
                   kNothing,
                   "C:\\Palm\\SmithJ\\Install\\page42.pdb",
                   {"INSTALL-1156678519=1"}},
        FolderCase{"ExactNameBeforeOtherCase",
                   "Anna",
                   [](fake::World& w) {
                     // ANNA comes first in users.dat, yet the exactly spelled Anna wins: the copy
                     // goes to Exact and the flag carries 256.
                     w.AddFile("C:\\Palm\\users.dat",
                               users_dat::File({{300, "ANNA", "Upper"}, {256, "Anna", "Exact"}}));
                     w.AddDir("C:\\Palm\\Exact\\Install");
                   },
                   "C:\\Palm\\Exact\\Install\\page42.pdb",
                   {"INSTALL256=1"}},
        FolderCase{"InstallFolderMadeWhenMissing",
                   "John Smith",
                   [](fake::World& w) { w.dirs.erase(w.Resolve("C:\\Palm\\SmithJ\\Install")); },
                   "C:\\Palm\\SmithJ\\Install\\page42.pdb",
                   {"INSTALL-1156678519=1"}},
        FolderCase{
            "ProfileGetsNoFlag", "Profile", kNothing, "C:\\Palm\\Prof\\Install\\page42.pdb", {}},
        FolderCase{"UserNotListed", "Anna", kNothing, "C:\\Palm\\Anna\\install\\page42.pdb", {}},
        FolderCase{"NoUsersDat",
                   "Anna",
                   [](fake::World& w) { w.files.erase(w.Resolve("C:\\Palm\\users.dat")); },
                   "C:\\Palm\\Anna\\install\\page42.pdb",
                   {}},
        FolderCase{"DamagedUsersDat",
                   "Anna",
                   [](fake::World& w) { w.AddFile("C:\\Palm\\users.dat", "\x02\x00\xFF\xFF\x01"); },
                   "C:\\Palm\\Anna\\install\\page42.pdb",
                   {}},
        FolderCase{
            "FolderNameLeavingTheDesktopIgnored",
            "Anna",
            [](fake::World& w) {
              // A folder name leading out of C:\Palm drops the whole entry: the copy falls back to
              // the user-name folder, and id 400 gets no flag.
              w.AddFile("C:\\Palm\\users.dat", users_dat::File({{400, "Anna", "..\\Windows"}}));
              // An Install folder where a copy out of the desktop could land.
              w.AddDir("C:\\Windows\\Install");
            },
            "C:\\Palm\\Anna\\install\\page42.pdb",
            {}},
        FolderCase{"FolderNamedDotDotIgnored",
                   "Anna",
                   [](fake::World& w) {
                     // The same holds for "..", with an Install folder waiting at the drive root.
                     w.AddFile("C:\\Palm\\users.dat", users_dat::File({{400, "Anna", ".."}}));
                     w.AddDir("C:\\Install");
                   },
                   "C:\\Palm\\Anna\\install\\page42.pdb",
                   {}},
        FolderCase{"FolderNamedDotIgnored",
                   "Anna",
                   [](fake::World& w) {
                     // "." would name C:\Palm itself and is dropped likewise.
                     w.AddFile("C:\\Palm\\users.dat", users_dat::File({{400, "Anna", "."}}));
                     w.AddDir("C:\\Palm\\Install");
                   },
                   "C:\\Palm\\Anna\\install\\page42.pdb",
                   {}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(HotSyncWorld, FlagKeepsTheBitsOtherToolsSet) {
  world().SetDword(kHotSync, kJohnsFlag, 5);  // files waiting for a card
  world().SetDword(kHotSync, "Install300", 4);
  // The flag set for a copy is 1, a bit that 5 already has, so the value must stay 5 rather than
  // become 1. Install300 belongs to another id and must stay 4.
  CopyForHotSync("C:\\Palm", "John Smith", kPdb);
  EXPECT_EQ(world().Dword(kHotSync, kJohnsFlag), 5u);
  EXPECT_EQ(world().Dword(kHotSync, "Install300"), 4u);
}

struct FailureCase {
  const char* name;
  std::function<void(fake::World&)> arrange;
  const char* text;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class CopyFailures : public HotSyncWorld, public ::testing::WithParamInterface<FailureCase> {};

// The three copy failures share one text, which names the Install folder with a trailing
// backslash; a flag failure names the user instead. 0x10 is the Windows error-icon flag.
TEST_P(CopyFailures, AreReportedOnce) {
  GetParam().arrange(world());
  CopyForHotSync("C:\\Palm", "John Smith", kPdb);
  ASSERT_EQ(world().messages.size(), 1u);
  EXPECT_EQ(world().messages[0].text, GetParam().text);
  EXPECT_EQ(world().messages[0].caption, "Morvane");
  EXPECT_EQ(world().messages[0].flags, 0x10u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CopyFailures,
    ::testing::Values(
        FailureCase{"UserFolderMissing",
                    [](fake::World& w) {
                      // Without the user's folder nothing is made, and the copy is reported as
                      // failed.
                      w.dirs.erase(w.Resolve("C:\\Palm\\SmithJ\\Install"));
                      w.dirs.erase(w.Resolve("C:\\Palm\\SmithJ"));
                    },
                    "Unable to copy the document to \"C:\\Palm\\SmithJ\\Install\\\"."},
        FailureCase{"InstallFolderCannotBeMade",
                    [](fake::World& w) {
                      w.dirs.erase(w.Resolve("C:\\Palm\\SmithJ\\Install"));
                      // The Install folder cannot be created, so the copy has nowhere to go.
                      w.unwritable.insert(w.Resolve("C:\\Palm\\SmithJ\\Install"));
                    },
                    "Unable to copy the document to \"C:\\Palm\\SmithJ\\Install\\\"."},
        FailureCase{"CopyFails",
                    [](fake::World& w) {
                      // The folders exist, but the copy itself cannot be written.
                      w.unwritable.insert(w.Resolve("C:\\Palm\\SmithJ\\Install\\page42.pdb"));
                    },
                    "Unable to copy the document to \"C:\\Palm\\SmithJ\\Install\\\"."},
        FailureCase{"FlagCannotBeSet",
                    [](fake::World& w) { w.readOnlyKeys.insert("HKCU\\SOFTWARE\\U.S. ROBOTICS"); },
                    "Unable to mark the document for the next HotSync of \"John Smith\"."}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(HotSyncWorld, MissingUserFolderIsNotCreated) {
  world().dirs.erase(world().Resolve("C:\\Palm\\SmithJ\\Install"));
  world().dirs.erase(world().Resolve("C:\\Palm\\SmithJ"));
  CopyForHotSync("C:\\Palm", "John Smith", kPdb);
  EXPECT_FALSE(world().HasDir("C:\\Palm\\SmithJ"));
  EXPECT_FALSE(world().HasDir("C:\\Palm\\SmithJ\\Install"));
  // No flag is set either, so the flag comes only after a copy.
  EXPECT_TRUE(world().dwords.empty());
}

}  // namespace
