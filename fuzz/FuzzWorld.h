#pragma once
// A fresh scripted Windows world for each fuzz input: the program in
// C:\Apps, TEMP in C:\Temp, default settings.
#include "fuzz/Fuzz.h"
#include "settings/Options.h"
#include "tests/unit/fake/FakeOs.h"

namespace fuzz {

inline fake::World& FreshWorld() {
  fake::Reset();
  Options = TOptionsRec{};
  fake::World& world = fake::Current();
  world.AddDir("C:\\Apps");
  world.AddDir("C:\\Temp");
  world.env["TEMP"] = "C:\\Temp";
  return world;
}

}  // namespace fuzz
