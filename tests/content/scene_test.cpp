/*
 * Loads scene files into a Sim and compares the resulting objects, component fields, references
 * and log lines with what the files say. Most tests read the shared fixture folder, while those
 * that need a generated or rewritten scene build a data folder in a temporary directory first. The
 * table of broken scenes ties each fault to one log line and to whether the scene still loads.
 * Other tests cover writing a scene back, checking it without building it, replacing the active
 * scene, and copying templates or live objects. The last two feed in extreme nesting, once as
 * objects and once as raw JSON.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "engine/content/Content.h"
#include "engine/scene/ObjectWriter.h"
#include "engine/testing/Sim.h"
#include "tests/support/TestSupport.h"

using namespace content_test;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::testing::Sim;

namespace {

const std::string kFixtures = std::string(REX_SOURCE_DIR) + "/tests/content/fixtures/data";

engine::testing::SimOptions Options(std::string dataDir = kFixtures) {
  engine::testing::SimOptions o;
  o.fps = 4;
  o.dataDir = std::move(dataDir);
  o.registerComponents = RegisterTestComponents;
  // Only the presence of the variable counts, so setting it to 0 also turns the echo on.
  o.echoLog = std::getenv("REX_ECHO_LOG") != nullptr;
  return o;
}

// Both parts must occur in the same line of the given type, in either order. Parts spread over two
// lines do not match.
bool AnyLogContains(const Sim& sim, engine::LogType type, const std::string& a,
                    const std::string& b = "") {
  for (auto& l : sim.logLines())
    if (l.type == type && l.message.find(a) != std::string::npos &&
        l.message.find(b) != std::string::npos)
      return true;
  return false;
}

}  // namespace

TEST(Scene, LoadsHierarchyFieldsReferencesAndOverrides) {
  Sim sim(Options());
  ASSERT_TRUE(sim.LoadScene("small"));
  EXPECT_EQ(sim.content().scenes().activeScene(), "small");
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 0u);

  Object* cage = sim.world().Find("Cage");
  ASSERT_NE(cage, nullptr);
  EXPECT_EQ(cage->tag(), "Cage");
  EXPECT_EQ(cage->layer(), 3);
  EXPECT_EQ(cage->transform().localPosition(), Vec3(1, 2, 0));
  EXPECT_FLOAT_EQ(cage->transform().localRotation(), 30);
  EXPECT_EQ(cage->transform().localScale(), Vec3(2, 2, 1));
  Object* sw = sim.world().Find("Cage/Switch");
  ASSERT_NE(sw, nullptr);
  EXPECT_TRUE(sw->GetComponent<Switch>()->on);

  auto* door = sim.world().Find("Door")->GetComponent<Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->side, Side::Right);
  EXPECT_EQ(door->hits, 3);
  // Nine billion does not fit in 32 bits (the signed limit is 2147483647), so this fails if the
  // value is narrowed anywhere on the way.
  EXPECT_EQ(door->big, 9000000000LL);
  EXPECT_FLOAT_EQ(door->speed, 1.5f);
  EXPECT_TRUE(door->flag);
  EXPECT_EQ(door->label, "front");
  EXPECT_EQ(door->size, Vec2(2, 3));
  EXPECT_EQ(door->offset, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(door->tint.r, 1);
  EXPECT_FLOAT_EQ(door->tint.g, 0);
  // The expected alpha is a fraction of 255, 128 / 255 or about 0.502, so it is compared with a
  // tolerance.
  EXPECT_NEAR(door->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(door->target.get(), cage);
  EXPECT_EQ(door->switch_.get(), sw->GetComponent<Switch>());
  ASSERT_EQ(door->list.size(), 2u);
  EXPECT_EQ(door->list[0].get(), cage);
  // A reference may point at the very object that holds it. The deep copy test relies on this
  // entry too.
  EXPECT_EQ(door->list[1].get(), &door->object());
  EXPECT_EQ(door->values, (std::vector<double>{1, 2.5, 3}));
  EXPECT_EQ(door->sides, (std::vector<Side>{Side::Left, Side::Right}));
  EXPECT_FLOAT_EQ(door->hinge.angle, 45);
  EXPECT_EQ(door->hinge.color, engine::Color(0, 1, 0, 1));
  // References were in place before anything woke.
  EXPECT_TRUE(door->awakeSawSwitch);
  // Exactly one: loading must neither skip the wake-up nor repeat it.
  EXPECT_EQ(door->awakes, 1);

  // The template instance: overrides, its own references inside itself, added children.
  Object* crate = sim.world().Find("Crate (1)");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->transform().localPosition(), Vec3(3, 4, 0));
  auto* crateDoor = crate->GetComponent<Door>();
  EXPECT_EQ(crateDoor->hits, 9);
  Object* lid = sim.world().Find("Crate (1)/Lid");
  ASSERT_NE(lid, nullptr);
  // The template's references must land on this instance's own Lid, which is why lid is found by
  // its full path first.
  EXPECT_EQ(crateDoor->target.get(), lid);
  EXPECT_EQ(crateDoor->switch_.get(), lid->GetComponent<Switch>());
  EXPECT_TRUE(lid->GetComponent<Switch>()->on);
  EXPECT_NE(sim.world().Find("Crate (1)/Extra"), nullptr);

  // Inactive objects and disabled behaviours stay so.
  EXPECT_EQ(sim.world().Find("Hidden"), nullptr);
  // Find has just returned null for the inactive object, so it is picked out of the world's roots
  // by name instead.
  Object* hidden = nullptr;
  for (auto& r : sim.world().roots())
    if (r->name() == "Hidden") hidden = r.get();
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(hidden->GetComponent<Switch>()->enabled());
}

TEST(Scene, WritesBackAndReadsToTheSameDigest) {
  const testsupport::TempDir temp("scene-roundtrip");
  const std::string dir = temp.path.string();
  std::filesystem::create_directories(dir + "/scenes");
  std::filesystem::copy(kFixtures + "/resources", dir + "/resources",
                        std::filesystem::copy_options::recursive);
  // Both results are declared outside the block because they must outlive the first Sim, which is
  // destroyed before the second one loads the written file.
  nlohmann::json written;
  std::uint64_t digest = 0;
  {
    Sim sim(Options(dir));
    std::filesystem::copy_file(kFixtures + "/scenes/small.json", dir + "/scenes/small.json");
    ASSERT_TRUE(sim.LoadScene("small"));
    written = sim.content().scenes().WriteScene();
    digest = sim.Digest();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the second Sim opens the file.
    std::ofstream(dir + "/scenes/again.json") << written.dump(2);
  }
  Sim sim(Options(dir));
  ASSERT_TRUE(sim.LoadScene("again"));
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
  nlohmann::json again = sim.content().scenes().WriteScene();
  // The scene was loaded as "small" the first time and as "again" the second, so the name is
  // levelled before the two documents are compared.
  written["name"] = again["name"];
  EXPECT_EQ(again, written);
  // The digest compares the state of the two worlds, where the check above compares only their
  // written form.
  EXPECT_EQ(sim.Digest(), digest);
  auto* door = sim.world().Find("Door")->GetComponent<Door>();
  EXPECT_EQ(door->switch_.get(), sim.world().Find("Cage/Switch")->GetComponent<Switch>());
  EXPECT_EQ(door->side, Side::Right);
}

struct BrokenCase {
  const char* scene;
  engine::LogType type;
  const char* expected;  // the line contains this
  const char* where;     // ... and this (file or object path)
  // What LoadScene must return. When false, the checks on the surviving objects are skipped.
  bool loads;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.scene << ": " << engine::LogTypeName(c.type)
      << (c.loads ? ", loads" : ", does not load");
}

class SceneBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SceneBroken, WarnsOnceAndLoadsTheRest) {
  const BrokenCase& c = GetParam();
  Sim sim(Options());
  EXPECT_EQ(sim.LoadScene(c.scene), c.loads);
  EXPECT_TRUE(AnyLogContains(sim, c.type, c.expected, c.where)) << c.scene;
  // Counts only lines of the case's own type, so one fault must not be reported twice at that
  // level.
  EXPECT_EQ(sim.CountLogged(c.type), 1u);
  if (c.loads) {
    EXPECT_NE(sim.world().Find("Rest"), nullptr);
    // The broken scenes hold their faulty part under either Door or Root, so one of the two must
    // still be there.
    EXPECT_NE(sim.world().Find("Door") ? sim.world().Find("Door") : sim.world().Find("Root"),
              nullptr);
  }
}

// Faults inside a readable scene are warnings and the scene loads. A file that cannot be parsed or
// found is an error and nothing loads.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneBroken,
    ::testing::Values(
        BrokenCase{"bad_json", engine::LogType::Error, "malformed JSON (byte", "bad_json.json",
                   false},
        BrokenCase{"unknown_type", engine::LogType::Warning,
                   "Root/Child: unknown component type \"Nope\"", "unknown_type.json", true},
        BrokenCase{"dangling", engine::LogType::Warning,
                   "Door: Door.target: reference \"Nowhere/Else\" does not resolve",
                   "dangling.json", true},
        BrokenCase{"wrong_type", engine::LogType::Warning,
                   "Door: Door.hits: expects an integer, got a string", "wrong_type.json", true},
        BrokenCase{"unknown_field", engine::LogType::Warning,
                   "Door: Door: unknown field \"colour\"", "unknown_field.json", true},
        BrokenCase{"bad_enum", engine::LogType::Warning, "Door.side: no value named \"Up\"",
                   "bad_enum.json", true},
        BrokenCase{"no_such_scene", engine::LogType::Error, "Scene \"no_such_scene\" not found", "",
                   false}),
    testsupport::NameBy(&BrokenCase::scene));

TEST(Scene, BrokenFieldsLeaveTheRestOfTheComponent) {
  Sim sim(Options());
  ASSERT_TRUE(sim.LoadScene("wrong_type"));
  // The bad value in hits costs only that field: speed, in the same component, still reads 2.
  EXPECT_FLOAT_EQ(sim.world().Find("Door")->GetComponent<Door>()->speed, 2);
  ASSERT_TRUE(sim.LoadScene("unknown_type"));
  // The unknown component is dropped alone, and the Switch on the same child is still built and
  // filled.
  EXPECT_TRUE(sim.world().Find("Root/Child")->GetComponent<Switch>()->on);
}

TEST(Scene, CheckerCountsProblemsWithoutWaking) {
  Sim sim(Options());
  // Check returns the number of problems found, or -1 when the file cannot be read as a scene: 0
  // for the sound scene, 1 for the single dangling reference.
  EXPECT_EQ(sim.content().scenes().Check("small"), 0);
  EXPECT_EQ(sim.content().scenes().Check("dangling"), 1);
  EXPECT_EQ(sim.content().scenes().Check("bad_json"), -1);
  // None of the checked scenes may leave a root object in the world.
  EXPECT_EQ(sim.world().roots().size(), 0u);
}

TEST(Scene, LoadingReplacesTheSceneButKeepsSurvivors) {
  Sim sim(Options());
  Object* keeper = sim.CreateObject("Keeper");
  // Must come before the first load, since the keeper has to survive both scene changes below.
  sim.world().DontDestroyOnLoad(keeper);
  std::vector<std::string> loaded;
  sim.content().scenes().OnLoaded([&](const std::string& name) { loaded.push_back(name); });
  ASSERT_TRUE(sim.LoadScene("small"));
  // Unlike LoadScene above, whose scene is there on return, Load only requests the change, and the
  // old objects stay until the Step below.
  sim.content().scenes().Load("dangling");
  EXPECT_NE(sim.world().Find("Cage"), nullptr);  // the switch waits for the end of the frame
  sim.Step();
  EXPECT_EQ(sim.world().Find("Cage"), nullptr);
  EXPECT_NE(sim.world().Find("Rest"), nullptr);
  EXPECT_NE(sim.world().Find("Keeper"), nullptr);
  // The callback runs once per completed load, in load order, for both ways of loading.
  EXPECT_EQ(loaded, (std::vector<std::string>{"small", "dangling"}));
  EXPECT_EQ(sim.content().scenes().activeScene(), "dangling");
}

TEST(Scene, InstantiateTemplateAndDeepCopy) {
  Sim sim(Options());
  ASSERT_TRUE(sim.LoadScene("small"));
  auto& scenes = sim.content().scenes();
  Object* crate = scenes.Instantiate("Prefabs/Crate", nullptr, Vec3(7, 8, 0));
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->name(), "Crate(Clone)");
  EXPECT_EQ(crate->transform().position(), Vec3(7, 8, 0));
  // The child is looked up from the new crate's own transform, because "Crate (1)" in the loaded
  // scene has a Lid as well and the reference must not point there.
  EXPECT_EQ(crate->GetComponent<Door>()->target.get(), &crate->transform().Find("Lid")->object());
  EXPECT_EQ(crate->GetComponent<Door>()->awakes, 1);

  // A copy of the door: its self-reference points at the copy, outside references stay.
  Object* door = sim.world().Find("Door");
  // This overload copies a live object, not a template, so its references need sorting: those
  // inside the copied part move to the copy, the others keep their target.
  Object* copy = scenes.Instantiate(*door, nullptr, Vec3(0, -1, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Door(Clone)");
  auto* d = copy->GetComponent<Door>();
  EXPECT_EQ(d->list[1].get(), copy);
  EXPECT_EQ(d->list[0].get(), sim.world().Find("Cage"));
  EXPECT_EQ(d->switch_.get(), sim.world().Find("Cage/Switch")->GetComponent<Switch>());
  EXPECT_EQ(d->hits, 3);
  EXPECT_EQ(d->sides.size(), 2u);

  // A copy of a whole template instance: references inside point into the copy.
  Object* crate2 = scenes.Instantiate(*crate);
  Object* lid2 = &crate2->transform().Find("Lid")->object();
  // Shows that the lids are two objects. Without this the next two checks would also pass if the
  // copy shared its child with the original.
  EXPECT_NE(lid2, &crate->transform().Find("Lid")->object());
  EXPECT_EQ(crate2->GetComponent<Door>()->target.get(), lid2);
  EXPECT_EQ(crate2->GetComponent<Door>()->switch_.get(), lid2->GetComponent<Switch>());

  // A missing template gives a null pointer and a warning, so callers have to test the result.
  EXPECT_EQ(scenes.Instantiate("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(
      AnyLogContains(sim, engine::LogType::Warning, "no template named \"Prefabs/Missing\""));
}

TEST(Scene, HostileNestingIsCutOffNotACrash) {
  const testsupport::TempDir temp("scene-deep");
  const std::string dir = temp.path.string();
  std::filesystem::create_directories(dir + "/scenes");
  nlohmann::json leaf = {{"name", "Leaf"}};
  // Each round wraps the previous object in a new parent, giving 300 levels of L around one Leaf.
  // A level costs two levels of JSON, an object and its children list, so the file is about 600
  // deep and stays under the 1024 that the next test runs into.
  for (int i = 0; i < 300; ++i) leaf = {{"name", "L"}, {"children", {leaf}}};
  std::ofstream(dir + "/scenes/deep.json")
      << nlohmann::json{{"objects", {leaf, {{"name", "Rest"}}}}}.dump();
  Sim sim(Options(dir));
  ASSERT_TRUE(sim.LoadScene("deep"));
  // The cut is reported once, and the load still succeeds with the objects above it.
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 1u);
  EXPECT_NE(sim.world().Find("Rest"), nullptr);
  EXPECT_EQ(sim.world().objectCount(), 129u);  // 128 levels of L, then Rest
}

TEST(Scene, JsonNestedTooDeeplyIsRefusedNamingTheFile) {
  // A reference field 100 000 levels deep: parsed, it would be copied level by level later.
  const testsupport::TempDir temp("scene-deep-json");
  std::filesystem::create_directories(temp.path / "scenes");
  // The brackets balance, so the text is well-formed JSON and depth is the only ground for
  // refusing it.
  testsupport::WriteFile(temp.path / "scenes" / "deep.json",
                         R"({"objects": [{"name": "Door", "components": [{"type": "Door", )"
                         R"("target": {"ref": )" +
                             std::string(100000, '[') + std::string(100000, ']') + "}}]}]}");
  Sim sim(Options(temp.path.string()));
  EXPECT_FALSE(sim.LoadScene("deep"));
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 1u);
  EXPECT_TRUE(AnyLogContains(sim, engine::LogType::Error, "deep.json",
                             "JSON nested deeper than 1024 levels (byte"));
  // The file is refused while being parsed, so not even the Door object is made.
  EXPECT_EQ(sim.world().objectCount(), 0u);
}
