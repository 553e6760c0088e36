#pragma once
#include <gtest/gtest.h>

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
};
