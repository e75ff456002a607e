#pragma once

// What the tests (and the benches) share: readable names for parametrised cases and a
// temporary folder that cleans up after itself, with whole-file reads and writes for it. No
// GoogleTest include: the benches use it too.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/testing/TempDir.h"

namespace testsupport {

// ---- names of parametrised cases ----------------------------------------------------------

/// `text` as a GoogleTest name, which may hold only [A-Za-z0-9_]: every other character is
/// dropped and the letter after it capitalised, so "two-way, running left" becomes
/// "TwoWayRunningLeft". The name has to be stable between runs (ctest lists tests by it), so
/// make it from the case's values, never from addresses.
inline std::string TestName(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (const char c : text) {
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    const bool digit = c >= '0' && c <= '9';
    if (!upper && !lower && !digit && c != '_') {
      wordStart = true;
      continue;
    }
    name += wordStart && lower ? static_cast<char>(c - 'a' + 'A') : c;
    wordStart = false;
  }
  return name;
}

/// INSTANTIATE_TEST_SUITE_P's name generator for cases with a `name` member.
struct ByName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return TestName(info.param.name);
  }
};

/// A name generator naming each case by `namer`: a member holding its name (`&Case::what`) or
/// a function making one from the case's values. Names must differ within a suite; GoogleTest
/// stops the binary on a duplicate or empty one.
template <class Namer>
auto NameBy(Namer namer) {
  return [namer](const auto& info) { return TestName(std::invoke(namer, info.param)); };
}

// ---- a temporary folder -------------------------------------------------------------------

/// A fresh folder under the system's temporary folder, removed with the object (the engine's
/// test harness makes its runs' folders with the same helper).
using TempDir = engine::testing::TempDir;

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
