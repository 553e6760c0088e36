#include "os/System.h"

#include <windows.h>
#include <shellapi.h>

#include <chrono>
#include <random>

#include "os/win/Handle.h"

namespace os {

std::string GetEnv(const std::string& name) {
  const DWORD size = ::GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::string value(size, '\0');
  const DWORD length = ::GetEnvironmentVariableA(name.c_str(), value.data(), size);
  value.resize(length < size ? length : 0);
  return value;
}

std::string CurrentDir() {
  const DWORD size = ::GetCurrentDirectoryA(0, nullptr);
  std::string dir(size, '\0');
  const DWORD length = ::GetCurrentDirectoryA(size, dir.data());
  dir.resize(length < size ? length : 0);
  return dir;
}

bool SetCurrentDir(const std::string& dir) { return ::SetCurrentDirectoryA(dir.c_str()) != FALSE; }

std::string ModulePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

namespace {

std::string ToAnsi(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string result(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text, -1, result.data(), size, nullptr, nullptr);
  result.resize(static_cast<std::size_t>(size - 1));
  return result;
}

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

}  // namespace

std::vector<std::string> CommandLineArgs() {
  int count = 0;
  const win::LocalMemory<LPWSTR*> argv(::CommandLineToArgvW(::GetCommandLineW(), &count));
  std::vector<std::string> args;
  for (int i = 1; argv && i < count; ++i) args.push_back(ToAnsi(argv.Get()[i]));
  return args;
}

void SleepMs(unsigned milliseconds) { ::Sleep(milliseconds); }

void SeedRandomFromClock() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Generator().seed(static_cast<std::mt19937::result_type>(ticks));
}

int Random(int bound) {
  if (bound <= 1) return 0;
  return std::uniform_int_distribution<int>(0, bound - 1)(Generator());
}

std::string UpperCase(const std::string& text) {
  std::string upper = text;
  if (!upper.empty()) ::CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
  return upper;
}

}  // namespace os
