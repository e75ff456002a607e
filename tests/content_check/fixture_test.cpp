// The checker over small broken files, one fault each: it names that fault with the file, the
// object path and the field, and nothing else; and over the shipped content, which has none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/content-check/Checker.h"

namespace {

// Builds the options for one run against the source content and the built data. An empty list
// stands for the whole shipped content, as the ShippedContent test uses it. With labelBase at the
// source root, a file passed by absolute path is reported as "tests/content_check/fixtures/..."
// from there on.
contentcheck::Options OptionsFor(std::vector<std::string> files) {
  contentcheck::Options options;
  options.paths.content = REX_SOURCE_DIR "/content";
  options.paths.data = REX_DATA_DIR;
  options.paths.labelBase = REX_SOURCE_DIR;
  options.files = std::move(files);
  return options;
}

// Joins findings for a failure message, each on its own indented line, so that a wrong count shows
// what was reported.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

struct Fault {
  // Relative to kDir, and also the name of the test case, so it has to be unique in the table.
  std::string file;
  /// The one error line, from the object path on ("FILE: " comes first).
  std::string line;
};

// Found by gtest through argument lookup, so a failing case prints its file name and not the raw
// bytes of the struct.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.file; }

// Serves twice: joined to the source root it opens the fixture, and alone it is the label expected
// at the start of the error. It needs its trailing slash for both.
const std::string kDir = "tests/content_check/fixtures/";

// Each text is matched as a part of the error line, so it may stop early: "malformed JSON" leaves
// out whatever detail follows. Where a close name exists the suggestion is part of the text, as in
// "sprit" and "sprite". Where none is offered, as for "jump", the text ends at the fault, and a
// suggestion added after it would not fail the case. The place before the fault depends on the
// kind of file: an object path in scenes, "states/..." in animators, a line number in bundle
// lists.
const Fault kFaults[] = {
    {"unknown_component.json",
     "Tree: unknown component type \"SpriteRendrer\"; did you mean \"SpriteRenderer\"?"},
    {"unknown_field.json",
     "Tree: SpriteRenderer: unknown field \"sprit\"; did you mean \"sprite\"?"},
    {"wrong_kind.json", "Tree: SpriteRenderer.order: expects an integer, got a string"},
    {"unknown_enum.json",
     "Tree: SpriteRenderer.sortingLayer: no value named \"Backgrund\"; "
     "did you mean \"Background\"?"},
    {"unknown_object_field.json",
     "Tree: unknown object field \"positon\"; did you mean \"position\"?"},
    {"unresolved_reference.json",
     "Camera: FollowTarget.target: reference \"T-Rx\" does not resolve; did you mean \"T-Rex\"?"},
    {"reference_to_wrong_type.json",
     "Flag: HeadFlag.headAnim: \"Head\" has no component of the referenced type"},
    {"unknown_sprite.json",
     "Sky/Cloud: SpriteRenderer.sprite: no such sprite \"shared/cluod\"; did you mean "
     "\"shared/cloud\"?"},
    {"unknown_atlas.json",
     "Leaf: SpriteRenderer.sprite: no atlas \"share\" for sprite \"share/cloud\"; "
     "did you mean \"shared/cloud\"?"},
    {"unknown_sound.json",
     "Speaker: AudioSource.clip: no such sound \"buton_press\"; did you "
     "mean \"button_press\"?"},
    {"unknown_skeleton.json",
     "Creature: SkeletonAnimation.skeleton: no such skeleton "
     "\"creture\"; did you mean \"creature\"?"},
    {"unknown_animation.json",
     "Creature: SkeletonAnimation.animationName: skeleton "
     "\"creature\" has no animation \"nodd\"; did you mean \"nod\"?"},
    {"unknown_idle_animation.json",
     "Flag: HeadFlag.idleName: skeleton \"creature\" has no animation \"jump\""},
    {"unknown_animator.json",
     "Star: Animator.controller: no such animator \"e01_sta\"; did you "
     "mean \"e01_star\"?"},
    {"animated_child_missing.json",
     "Bubble: Animator.controller: animator \"e01_bubble\" (state \"Burst\") animates \"Drops\", "
     "which this object does not have; did you mean \"Drop\"?"},
    {"unknown_scene.json",
     "Back: AppUIButton._NextLevel: no such scene \"selectmpa\"; did you "
     "mean \"selectmap\"?"},
    {"unknown_template.json",
     "top level: no template named \"Prefabs/FingerGestur\"; did you "
     "mean \"Prefabs/FingerGesture\"?"},
    // Template names stay inside resources/: a path out of it names no template.
    {"template_outside_resources.json", "top level: no template named \"../scenes/e_01\""},
    {"template_absolute_path.json", "top level: no template named \"/etc/hostname\""},
    {"override_missing_child.json", "T-Rex: override for missing child \"Skeletn\""},
    {"override_missing_component.json",
     "FingerGesture: override for a SpriteRenderer the object does not have"},
    {"unknown_tag.json", "Rock: tag: no tag \"Stoen\" is defined; did you mean \"Stone\"?"},
    {"layer_out_of_range.json", "Rock: layer: layer 40 is not one of 0 to 31"},
    {"malformed.json", "malformed JSON"},
    {"not_a_scene.json", "a scene file is an object with an \"objects\" list"},
    {"script_unknown_scene.json", "scene: no such scene \"e_0l\"; did you mean \"e_01\"?"},
    {"script_broken.json", "touch 1: \"phase\" is not \"down\", \"moved\" or \"up\""},
    {"autoplay/e_02.json",
     "scene: the script plays \"e_03\", but --autoplay reads it for \"e_02\""},
    {"animator_unknown_sound.json",
     "states/Shine: events.argument: no such sound "
     "\"coin_magik\"; did you mean \"coin_magic\"?"},
    {"animator_unknown_operation.json",
     "states/Shine: events.function: no operation \"PlaySoundTwice\" is offered to clip events"},
    {"animator_unknown_frame_sprite.json",
     "states/Shine: frames.sprite: no such sprite "
     "\"common/stra\"; did you mean \"common/star\"?"},
    {"bundles_unknown_scene.txt",
     "line 3: no such scene \"selectmpa\"; did you mean \"selectmap\"?"},
    {"bundles_unknown_template.txt",
     "line 1: no such template \"Prefabs/T-Rexx\"; did you mean \"Prefabs/T-Rex\"?"},
};

class ContentCheckFixture : public ::testing::TestWithParam<Fault> {};

TEST_P(ContentCheckFixture, ReportsExactlyItsFault) {
  const Fault& fault = GetParam();
  // REX_SOURCE_DIR has to be a string literal, because it is joined to "/" by the compiler before
  // kDir is appended at run time.
  const contentcheck::Report report =
      contentcheck::Check(OptionsFor({REX_SOURCE_DIR "/" + kDir + fault.file}));
  // Has to be an ASSERT: the next line reads errors()[0], which does not exist when the list is
  // empty.
  ASSERT_EQ(report.errors().size(), 1u) << Lines(report.errors());
  const std::string& line = report.errors()[0];
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix and not for a mention further on.
  EXPECT_EQ(line.rfind(kDir + fault.file + ": ", 0), 0u) << line;
  EXPECT_NE(line.find(fault.line), std::string::npos) << line;
  // A fixture must raise no warnings either, which keeps its one error the whole report.
  EXPECT_TRUE(report.warnings().empty()) << Lines(report.warnings());
}

// Adding a row to kFaults is enough to add a test, provided its fixture file exists under kDir.
INSTANTIATE_TEST_SUITE_P(Fixtures, ContentCheckFixture, ::testing::ValuesIn(kFaults),
                         testsupport::NameBy(&Fault::file));

TEST(ContentCheck, ShippedContentHasNoErrors) {
  const contentcheck::Report report = contentcheck::Check(OptionsFor({}));
  // Only errors fail this test. Warnings about the shipped content are allowed and not looked at.
  EXPECT_TRUE(report.errors().empty()) << Lines(report.errors());
}

// A wrong path must not pass as a file without faults: it counts as one error of its own.
TEST(ContentCheck, AMissingFileIsAnError) {
  const contentcheck::Report report =
      contentcheck::Check(OptionsFor({REX_SOURCE_DIR "/" + kDir + "no_such_file.json"}));
  ASSERT_EQ(report.errors().size(), 1u) << Lines(report.errors());
  EXPECT_NE(report.errors()[0].find("no such file"), std::string::npos);
}

}  // namespace
