// The checker's own tables (which fields name what, which animations the code plays) hold to
// the registry, and its nearest-name guess picks what an author meant.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/app/Services.h"
#include "engine/content/Content.h"
#include "engine/testing/Sim.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/register.h"
#include "tests/support/TestSupport.h"
#include "tools/content-check/Checker.h"
#include "tools/content-check/FieldCollector.h"
#include "tools/content-check/FieldRoles.h"
#include "tools/content-check/Nearest.h"

namespace {

// Puts each entry on its own indented line for a failure message; an empty vector gives an empty
// string.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

using contentcheck::FieldCollector;

// Accepts a single string, a plain record or a list of strings. A list of records is refused,
// because the element test at the end looks for strings only.
bool IsText(const engine::FieldRef& field) {
  // A plain record counts: each of its texts is a name of the kind.
  if (std::holds_alternative<std::string*>(field.value) ||
      std::holds_alternative<engine::StructField>(field.value))
    return true;
  auto* list = std::get_if<engine::ListField>(&field.value);
  if (!list) return false;
  // An empty list still tells its element type once it has one.
  list->resize(list->target, 1);
  // Element 0 exists only because of the resize above. That resize changes the component itself,
  // so pass a field of a throwaway component, as the naming test does by making a new one for each
  // role.
  return std::holds_alternative<std::string*>(list->element(list->target, 0).value);
}

class ContentCheckTables : public ::testing::Test {
 protected:
  // The lambda fills in the options before the Sim is built, so the registry that FieldsOf
  // searches already holds the game's own component types.
  engine::testing::Sim sim{[] {
    engine::testing::SimOptions options;
    options.registerComponents = game::RegisterAll;
    return options;
  }()};

  // The fields of a fresh component of `type`; false when no such type is registered.
  bool FieldsOf(const std::string& type, std::unique_ptr<engine::Component>& holder,
                FieldCollector& out) {
    const auto* entry = sim.services().content().registry().Find(type);
    if (!entry) return false;
    // The caller owns the component because the collected fields point into it: IsText reads and
    // resizes through those pointers. The holder must therefore live as long as the collector is
    // in use.
    holder = entry->make();
    entry->fields(*holder, out);
    return true;
  }
};

TEST_F(ContentCheckTables, EveryNamingFieldIsARegisteredTextField) {
  for (const contentcheck::NameRole& role : contentcheck::NameRoles()) {
    SCOPED_TRACE(std::string(role.type) + "." + role.field);
    std::unique_ptr<engine::Component> component;
    FieldCollector fields;
    // A missing type ends the whole test here, since the lookups below would have no fields to
    // search.
    ASSERT_TRUE(FieldsOf(role.type, component, fields));
    const engine::FieldRef* field = fields.Find(role.field);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(IsText(*field));
    // A role may name a second field of the same component. It is looked up only when set, and
    // only its presence is checked, not its kind.
    if (role.skeletonFrom) {
      EXPECT_NE(fields.Find(role.skeletonFrom), nullptr);
    }
  }
}

TEST_F(ContentCheckTables, EveryCodeAnimationTableHangsOnAReference) {
  for (const contentcheck::CodeAnimations& table : contentcheck::CodeAnimationTables()) {
    SCOPED_TRACE(std::string(table.type) + "." + table.skeletonRef);
    std::unique_ptr<engine::Component> component;
    FieldCollector fields;
    ASSERT_TRUE(FieldsOf(table.type, component, fields));
    const engine::FieldRef* field = fields.Find(table.skeletonRef);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(std::holds_alternative<engine::RefField>(field->value));
    // A table without names would leave nothing to look for on the skeleton, so the entry would
    // have no effect.
    EXPECT_FALSE(table.names.empty());
  }
}

TEST(ContentCheckRexTable, ATRexOnAnotherSkeletonMissesEveryNameOfItsTable) {
  contentcheck::Options options;
  options.paths = {REX_SOURCE_DIR "/content", REX_DATA_DIR, REX_SOURCE_DIR};
  options.files = {REX_SOURCE_DIR "/tests/content_check/fixtures/trex_on_creature.json"};
  const contentcheck::Report report = contentcheck::Check(options);
  std::vector<std::string> missing;
  for (const std::string& line : report.errors()) {
    // Every error has to concern this one field, so an unrelated fault in the fixture shows up
    // here. The expectation is not fatal, and the line is counted below either way.
    EXPECT_NE(line.find("trex_on_creature.json: T-Rex: T_RexControl._sA: skeleton \"creature\" "
                        "has no animation \""),
              std::string::npos)
        << line;
    missing.push_back(line);
  }
  // The count and the search by name belong together: the count alone would still pass if one name
  // were reported twice and another left out.
  EXPECT_EQ(missing.size(), std::size(game::RexAnim::kAll));
  for (const char* name : game::RexAnim::kAll) {
    bool named = false;
    // The quotes on both sides are part of the search, so a name that is only a piece of a longer
    // one does not match: "run" is not found in "run_fast".
    for (const std::string& line : missing)
      named = named || line.find("\"" + std::string(name) + "\" (the T-Rex's animation table)") !=
                           std::string::npos;
    EXPECT_TRUE(named) << name;
  }
}

// A lever as level content will hold one: its id picks the mechanism from the lever table.
struct TestLever : engine::Behaviour {
  int leverId = 0;
  // The name given to the visitor is the JSON key used below, and also the last part of the path
  // in the expected error.
  void Fields(engine::FieldVisitor& v) { v("leverId", leverId); }
};

// Three levers give one error: 601 and -1 are both accepted, and 603 is reported with its object
// and field.
TEST(ContentCheckLevers, AnIdTheLeverTableDoesNotKnowIsAnError) {
  testsupport::TempDir dir{"content-check-lever"};
  testsupport::WriteFile(dir / "levers.json", R"({ "objects": [
      { "name": "Known", "components": [ { "type": "TestLever", "leverId": 601 } ] },
      { "name": "Sluice", "components": [ { "type": "TestLever", "leverId": -1 } ] },
      { "name": "Unknown", "components": [ { "type": "TestLever", "leverId": 603 } ] } ] })");
  contentcheck::Options options;
  // The temp folder comes last, and the expected message names the file relative to it, as plain
  // levers.json.
  options.paths = {REX_SOURCE_DIR "/content", REX_DATA_DIR, dir.path.string()};
  options.files = {(dir / "levers.json").string()};
  // TestLever exists only in this test, so the checker has to be told of it before it can read the
  // file's components.
  options.registerMore = [](engine::ComponentRegistry& r) { r.Register<TestLever>("TestLever"); };
  const contentcheck::Report report = contentcheck::Check(options);
  // This has to be fatal, because the next check reads element 0.
  ASSERT_EQ(report.errors().size(), 1u) << Lines(report.errors());
  EXPECT_EQ(report.errors()[0],
            "levers.json: Unknown: TestLever.leverId: lever id 603 is not in the lever table");
}

// One row of the nearest-name test. An empty expected name means that no candidate should be
// offered.
struct Guess {
  std::string name;
  std::string typed;
  std::vector<std::string> candidates;
  std::string expected;
};

// In the "closest of several" row, chain_1 and chain_15 are both one edit from chain_5, by a
// changed and by an added character, and the one listed first is expected. The third, rain_5x, is
// three edits away.
const Guess kGuesses[] = {
    {"one letter swapped", "e01/plam", {"e01/palm", "shared/cloud"}, "e01/palm"},
    {"one letter missing", "buton_press", {"button_press", "index_play"}, "button_press"},
    {"case only", "spriterenderer", {"SpriteRenderer", "SkeletonRenderer"}, "SpriteRenderer"},
    {"nothing close", "volcano", {"e01/palm", "button_press"}, ""},
    {"closest of several", "chain_5", {"chain_1", "chain_15", "rain_5x"}, "chain_1"},
    {"empty name", "", {"a"}, ""},
};

// GoogleTest finds this through the argument's type when it prints a parameter; without it, a
// failure would show the struct as raw bytes.
void PrintTo(const Guess& g, std::ostream* os) { *os << g.name; }

class ContentCheckNearest : public ::testing::TestWithParam<Guess> {};

TEST_P(ContentCheckNearest, PicksTheIntendedName) {
  const Guess& g = GetParam();
  EXPECT_EQ(contentcheck::Nearest(g.typed, g.candidates), g.expected);
}

INSTANTIATE_TEST_SUITE_P(Guesses, ContentCheckNearest, ::testing::ValuesIn(kGuesses),
                         testsupport::ByName());

}  // namespace
