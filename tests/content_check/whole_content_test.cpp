// The checker over a whole (small) content folder: a template's fault is reported once, for
// the template's file, however many scenes use it; names nothing uses are warnings, apart.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"
#include "tools/content-check/Checker.h"

namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

// Gives each test its own temp folder with just enough content to pass the check, so an error
// comes from what the test itself adds or removes.
class ContentCheckWhole : public ::testing::Test {
 protected:
  ContentCheckWhole() {
    // The loop variable hides the member of the same name inside this loop only; content() still
    // uses the member, which is already built when the constructor's body runs.
    for (const char* dir : {"scenes", "resources/Prefabs", "autoplay"})
      std::filesystem::create_directories(content() / dir);
    // The scenes the game's code loads, empty.
    for (const char* scene :
         {"logo", "title", "selectmap", "Loading", "e_01", "e_02", "e_03", "e_04", "e_05", "e_06"})
      testsupport::WriteFile(content() / "scenes" / (std::string(scene) + ".json"),
                             R"({ "objects": [] })");
  }
  std::filesystem::path content() const { return dir / "content"; }
  // No files are listed in the options, so the check covers the whole content folder and not
  // single files. The temp folder is again the last path, which is why the expected messages start
  // with "content/".
  contentcheck::Report Check() const {
    contentcheck::Options options;
    options.paths = {content().string(), REX_DATA_DIR, dir.path.string()};
    return contentcheck::Check(options);
  }

  testsupport::TempDir dir{"content-check"};
};

TEST_F(ContentCheckWhole, ATemplatesFaultIsReportedOnceForItsOwnFile) {
  testsupport::WriteFile(content() / "resources/Prefabs/Rock.json",
                         R"({ "name": "Rock", "children": [ { "name": "Face", "components": [
                              { "type": "SpriteRenderer", "sprite": "e01/rok" } ] } ] })");
  // Two scenes with two instances each make four uses of the faulty template, yet one error is
  // expected. Its path, Rock/Face, comes from the template, so the instance renamed "Rock 2" does
  // not appear in it.
  for (const char* scene : {"a", "b"})
    testsupport::WriteFile(content() / "scenes" / (std::string(scene) + ".json"),
                           R"({ "objects": [ { "template": "Prefabs/Rock" },
                                             { "template": "Prefabs/Rock", "name": "Rock 2" } ] })");
  const contentcheck::Report report = Check();
  ASSERT_EQ(report.errors().size(), 1u) << Lines(report.errors());
  EXPECT_EQ(report.errors()[0],
            "content/resources/Prefabs/Rock.json: Rock/Face: SpriteRenderer.sprite: no such sprite "
            "\"e01/rok\"");
}

TEST_F(ContentCheckWhole, AnInstancesOwnValueIsReportedForTheScene) {
  testsupport::WriteFile(content() / "resources/Prefabs/Rock.json",
                         R"({ "name": "Rock", "components": [
                              { "type": "SpriteRenderer", "sprite": "shared/cloud" } ] })");
  // The template's own sprite is valid and only the override is wrong, so the scene's file has to
  // be blamed. With one letter missing, "clod" is close enough to "cloud" for a suggestion.
  testsupport::WriteFile(content() / "scenes/a.json",
                         R"({ "objects": [ { "template": "Prefabs/Rock",
                              "override": { "SpriteRenderer": { "sprite": "shared/clod" } } } ] })");
  const contentcheck::Report report = Check();
  ASSERT_EQ(report.errors().size(), 1u) << Lines(report.errors());
  EXPECT_EQ(report.errors()[0],
            "content/scenes/a.json: Rock: SpriteRenderer.sprite: no such sprite \"shared/clod\"; "
            "did you mean \"shared/cloud\"?");
}

TEST_F(ContentCheckWhole, ScenesTheCodeLoadsMustBeThere) {
  for (const char* scene : {"selectmap", "e_06"})
    std::filesystem::remove(content() / "scenes" / (std::string(scene) + ".json"));
  const contentcheck::Report report = Check();
  // The whole list is compared, so the order of the errors counts too. With e_06 gone, e_01 to
  // e_05 each differ from it by one character, and the first is suggested; nothing is near enough
  // to "selectmap".
  EXPECT_EQ(report.errors(),
            (std::vector<std::string>{
                "src/core/SceneNames.h: the code loads scene \"selectmap\", which content/scenes "
                "does not have",
                "src/core/SelectMap.cpp: the code loads scene \"e_06\", which content/scenes does "
                "not have; did you mean \"e_01\"?"}));
}

TEST_F(ContentCheckWhole, UnusedArtIsAWarningAndNotAnError) {
  testsupport::WriteFile(content() / "scenes/a.json",
                         R"({ "objects": [ { "name": "Cloud", "components": [
                              { "type": "SpriteRenderer", "sprite": "shared/cloud" } ] } ] })");
  const contentcheck::Report report = Check();
  EXPECT_TRUE(report.errors().empty()) << Lines(report.errors());
  bool cloud = false, sun = false;
  // Other unused art may be reported as well, so the loop searches the warnings instead of
  // comparing the full list.
  for (const std::string& w : report.warnings()) {
    // The two searches differ on purpose: a warning that mentions the used sprite in quotes in
    // whatever wording counts against it, while the unused one must match its full text.
    cloud = cloud || w.find("\"shared/cloud\"") != std::string::npos;
    sun = sun || w == "content/art/shared/sun.svg: sprite \"shared/sun\" is used by nothing";
  }
  EXPECT_FALSE(cloud);
  EXPECT_TRUE(sun) << Lines(report.warnings());
}

}  // namespace
