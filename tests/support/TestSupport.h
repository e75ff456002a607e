#pragma once

// What the tests (and the benches) share: readable names for parametrised cases and a
// temporary folder that cleans up after itself, with whole-file reads and writes for it. No
// GoogleTest include: the benches use it too.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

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

/// A fresh folder under the system's temporary folder, removed with the object. Its name holds
/// the tag, the process id and a count of the folders made so far, so parallel test processes
/// and several folders in one test never meet.
class TempDir {
 public:
  explicit TempDir(std::string_view tag) : path(MakePath(tag)) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

  const std::filesystem::path path;

 private:
  static std::filesystem::path MakePath(std::string_view tag) {
    static int made = 0;
    return std::filesystem::temp_directory_path() /
           ("rex-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(++made));
  }
};

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
