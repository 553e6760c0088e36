#pragma once
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "settings/Options.h"
#include "tests/unit/fake/FakeOs.h"

// Every test starts in an empty fake world with all settings cleared.
class WorldTest : public ::testing::Test {
 public:
  void SetUp() override {
    fake::Reset();
    Options = TOptionsRec{};
  }
  fake::World& world() { return fake::Current(); }

  // What a send needs around it: the template beside the program, TEMP in
  // C:\Temp and a handheld desktop in C:\Palm with user Anna.
  void LayOutSendWorld(const std::string& templateText) {
    world().AddFile("C:\\Apps\\template.ixl", templateText);
    world().AddDir("C:\\Temp");
    world().env["TEMP"] = "C:\\Temp";
    world().SetReg("HKCU\\Software\\U.S. Robotics\\Pilot Desktop\\Core", "Path", "C:\\Palm");
    world().SetReg("HKCU\\Software\\U.S. Robotics\\Pilot Desktop\\Preferences", "LastUserName",
                   "Anna");
    world().AddDir("C:\\Palm\\Anna\\install");
  }

  // What a converter does: writes the database that the control file names.
  // Returns the control file as the converter found it.
  std::string WriteDatabaseNamedInControlFile() {
    const std::string control = world().FileContent("C:\\Temp\\isiloconvert324.ixl");
    std::smatch pdb;
    if (std::regex_search(control, pdb, std::regex("<Path>([^<]*\\.pdb)</Path>"))) {
      world().AddFile(pdb[1], "pdb");
    }
    return control;
  }
};
