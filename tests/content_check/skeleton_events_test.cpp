// Skeleton events that call an operation (the T-Rex's foot strikes play a sound through its
// animation-event audio) are held to the sounds they name; other events are left to the code.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/content-check/Checker.h"

namespace {

namespace fs = std::filesystem;

/// The built data seen through links, with one more skeleton among the built ones.
struct DataWithSkeleton {
  // Owns the folder of links, so the data path handed to the checker is valid only while this
  // object lives.
  testsupport::TempDir dir{"skeleton-events"};

  // Links everything from the built data except the two folders on the way to the new file.
  // resources and Skeletons are made as real folders here and their entries linked one by one.
  explicit DataWithSkeleton(const std::string& skeleton) {
    const fs::path data = REX_DATA_DIR;
    for (const auto& entry : fs::directory_iterator(data))
      if (entry.path().filename() != "resources")
        fs::create_directory_symlink(entry.path(), dir.path / entry.path().filename());
    const fs::path resources = dir.path / "resources";
    fs::create_directories(resources / "Skeletons");
    for (const auto& entry : fs::directory_iterator(data / "resources")) {
      // Skipped because a real Skeletons folder already stands at that name, and making a link
      // there would throw.
      if (entry.path().filename() == "Skeletons") continue;
      // Folders and plain files need different calls, since some platforms tell the two kinds of
      // link apart.
      if (entry.is_directory())
        fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
      else
        fs::create_symlink(entry.path(), resources / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(data / "resources" / "Skeletons"))
      fs::create_symlink(entry.path(), resources / "Skeletons" / entry.path().filename());
    // Lands in the temporary folder only because Skeletons is a real folder. Through a linked one
    // it would be written into the built data.
    testsupport::WriteFile(resources / "Skeletons" / "walker.json", skeleton);
  }

  // Lists no files, so the whole content is checked. The tests therefore also need the shipped
  // content to be free of errors.
  contentcheck::Report Check() const {
    contentcheck::Options options;
    options.paths.content = REX_SOURCE_DIR "/content";
    options.paths.data = dir.path.string();
    options.paths.labelBase = REX_SOURCE_DIR;
    return contentcheck::Check(options);
  }
};

// The event goes into the list as raw JSON, so it must be a complete object. The clip lasts 1,
// which puts an event at 0.5 halfway through.
std::string Walker(const std::string& event) {
  return R"({ "name": "walker", "bones": [ { "name": "root", "length": 1 } ],
              "animations": { "walk": { "duration": 1, "events": [ )" +
         event + R"( ] } } })";
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

TEST(ContentCheckSkeletonEvents, AnOperationsMisspeltSoundIsAnError) {
  const DataWithSkeleton data(
      Walker(R"({ "time": 0.5, "name": "PlaySoundOnce", "string": "dino_stepz_1" })"));
  const contentcheck::Report report = data.Check();
  ASSERT_EQ(report.errors().size(), 1u) << Lines(report.errors());
  // The error names the skeleton under content/skeletons, although the file was written to the
  // temporary data folder.
  EXPECT_NE(report.errors()[0].find("content/skeletons/walker.json: animations/walk: "
                                    "events.string: no such sound \"dino_stepz_1\"; did you "
                                    "mean \"dino_steps_1\"?"),
            std::string::npos)
      << report.errors()[0];
}

TEST(ContentCheckSkeletonEvents, OperationsNamingRealSoundsAndPlainEventsPass) {
  const char* events[] = {R"({ "time": 0.5, "name": "PlaySoundOnce", "string": "dino_steps_1" })",
                          R"({ "time": 0.5, "name": "PlayRandomSoundOnceIfVisible",
           "string": "fireworks_1 fireworks_2" })",
                          // Not an operation: the code that listens reads it, whatever its string.
                          R"({ "time": 0.5, "name": "chomp", "string": "not a sound" })"};
  // Each event gets its own data folder, and the trace names the event in a failure.
  for (const char* event : events) {
    SCOPED_TRACE(event);
    // The temporary data folder is removed at the end of this statement, so the report is kept as
    // a value of its own.
    const contentcheck::Report report = DataWithSkeleton(Walker(event)).Check();
    EXPECT_TRUE(report.errors().empty()) << Lines(report.errors());
  }
}

}  // namespace
