// os/System.h on the fake world: environment, working folder, sleeping and
// random numbers.
#include "os/System.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

#include "tests/unit/fake/FakeWorld.h"

using fake::Current;
using fake::Guard;
using fake::WorldMutex;

namespace os {

// The name is looked up exactly as given, so case matters, and an unset name reads as empty.
std::string GetEnv(const std::string& name) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  auto it = world.env.find(name);
  return it == world.env.end() ? std::string() : it->second;
}

std::string CurrentDir() {
  Guard lock(WorldMutex());
  return Current().cwd;
}

// Logged before the checks, so failed attempts show too. It fails when the folder is not in the
// world or is marked unusable; otherwise cwd keeps the text exactly as passed.
bool SetCurrentDir(const std::string& dir) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  world.log.push_back("cd " + dir);
  if (!world.HasDir(dir) || world.unusableDirs.count(world.Resolve(dir))) return false;
  world.cwd = dir;
  return true;
}

std::string ModulePath() {
  Guard lock(WorldMutex());
  return Current().modulePath;
}

CommandLine::CommandLine(const std::string&) {}
CommandLine::~CommandLine() = default;

// The requested time only adds to sleptMs, so tests can check the total waiting; the real pause is
// a fixed 100 microseconds, whatever is asked.
void SleepMs(unsigned milliseconds) {
  {
    Guard lock(WorldMutex());
    Current().sleptMs += milliseconds;
  }
  // Give the other thread a chance, without making tests slow.
  std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void SeedRandomFromClock() {
  Guard lock(WorldMutex());
  Current().log.push_back("seed");
}

// Every bound is recorded first. Scripted values are used front to back, and each must lie in 0 to
// bound-1 or a logic_error is thrown. Once they run out, the seeded generator gives a uniform
// value in that range, so runs repeat.
int Random(int bound) {
  Guard lock(WorldMutex());
  fake::World& world = Current();
  world.randomBounds.push_back(bound);
  if (!world.randomValues.empty()) {
    const int value = world.randomValues.front();
    world.randomValues.erase(world.randomValues.begin());
    if (value < 0 || value >= bound) throw std::logic_error("scripted random value out of range");
    return value;
  }
  return std::uniform_int_distribution<int>(0, bound - 1)(world.generator);
}

std::string UpperCase(const std::string& text) { return fake::Upper(text); }

}  // namespace os
