// Whole-file writes: the new bytes or the old, never a part, and a failure said as one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/FileBytes.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(WriteFileAtomically, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  testsupport::TempDir temp;
  const fs::path file = temp / "a.png";
  testsupport::WriteFile(file, "old");
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomically(file.string(), std::string(1 << 20, 'n'), &error))
      << error;
  EXPECT_EQ(testsupport::ReadFile(file), std::string(1 << 20, 'n'));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(temp.path)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(WriteFileAtomically, AFailureIsReportedAndTheOldFileStays) {
  testsupport::TempDir temp;
  std::string error;
  EXPECT_FALSE(engine::WriteFileAtomically((temp / "missing/a.png").string(), "x", &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;

  // A folder where the file goes: the rename fails, and nothing is left behind.
  fs::create_directory(temp / "b.png");
  error.clear();
  EXPECT_FALSE(engine::WriteFileAtomically((temp / "b.png").string(), "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(temp / "b.png"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(temp.path)) ++entries;
  EXPECT_EQ(entries, 1) << "the temporary file went";
}

}  // namespace
