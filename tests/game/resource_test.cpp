/*
 * Runs a whole game simulation over packed fixture bundles and checks how assets are found,
 * templates copied and both let go again. A template comes from one of two sources: the resources
 * folder, where the callback runs before the call returns, or a bundle, which is read over later
 * steps and released once the copy or asset is handed over. Several tests rest on that difference,
 * checking a captured pointer or counter straight after the call and again after running the
 * simulation. A probe component logs when it wakes, and the tests count those lines to tell live
 * copies from templates merely read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BundleFixtures.h"
#include "GameSim.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/net/Http.h"
#include "engine/testing/Sim.h"
#include "src/core/App.h"
#include "src/services/MgrBundle.h"
#include "src/services/MgrPrefab.h"
#include "src/services/MgrResource.h"
#include "src/services/ResourceRoot.h"
#include "src/services/TemplateCopy.h"

namespace {

using engine::AssetType;
using engine::LogType;
using engine::Object;
using engine::Vec3;
using game::App;
using game::LoadSource;
using game::ResourceRoot;
using gametest::GameSim;
using AssetPtr = std::shared_ptr<engine::Asset>;

/// Says when it wakes, so a test can tell whether a copy of its template ever ran.
struct ResourceAwakeProbe : engine::Behaviour {
  // Awoken() counts the lines that begin with this text, so the two must change together.
  void Awake() override { log().Info("ResourceAwakeProbe awake on " + object().name()); }
};

// Exact comparison is enough here: the positions are small whole numbers, which floats hold and
// add without rounding.
bool SameVec(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Starts a fresh game for each test and clears the log after start-up, so that counted lines come
// from the test alone.
class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Filled field by field: as a braced temporary these options came out with a path freed
    // twice in the g++ 12 build.
    gametest::GameSimOptions options;
    options.overrides.exportModel = game::ExportModel::Debug;  // the log stays on
    options.fps = 10;
    options.streamingAssetsPath = packed_.folder();
    game_ = std::make_unique<GameSim>(std::move(options));
    // Templates name their components as text, so the probe must be registered before a template
    // that uses it is copied.
    sim().content().registry().Register<ResourceAwakeProbe>("ResourceAwakeProbe");
    prefab_ = App::Prefab();
    ASSERT_NE(prefab_, nullptr);
    sim().ClearLog();
  }
  // The game goes first, while the packed bundle folder it reads still exists.
  void TearDown() override { game_.reset(); }

  engine::testing::Sim& sim() { return game_->sim(); }
  std::size_t Awoken() const {
    std::size_t n = 0;
    for (auto& line : game_->sim().logLines())
      if (line.message.rfind("ResourceAwakeProbe awake", 0) == 0) ++n;
    return n;
  }

  gametest::PackedBundles packed_;
  std::unique_ptr<GameSim> game_;
  game::MgrPrefab* prefab_ = nullptr;
};

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary and closes at the end of the statement, so the text is written out
  // before anything reads it. Binary mode keeps the bytes as given.
  std::ofstream(path, std::ios::binary) << text;
}

TEST_F(ResourceTest, LoadReadsTheFolderOfEachKind) {
  // A resources folder of its own, one file per kind, in place of the fixtures'.
  gametest::TempDir dir("resources");
  const auto root = dir.path;
  WriteFile(root / "Jsons/level.json", R"({"steps": [1, 2]})");
  WriteFile(root / "Prefabs/box.json", R"({"name": "box", "components": []})");
  WriteFile(root / "Animations/walk.json", R"({"bones": [{"name": "root"}]})");
  // Not a real picture; the texture load is expected to succeed all the same, so it must not
  // depend on decoding the file.
  WriteFile(root / "Textures/tile.png", "\x89PNG not really");
  std::filesystem::create_directories(root / "Audios");
  gametest::WriteTinyWav(root / "Audios/beep.wav");
  WriteFile(root / "notes.txt", "plain text at the top");
  engine::Resources resources(root.string(), sim().log());
  sim().runtime().Provide<engine::Resources>(&resources);
  const game::MgrResource* mgr = App::Resource();
  ASSERT_NE(mgr, nullptr);

  struct Case {
    const char* name;
    ResourceRoot root;
    const char* file;  // nullptr: nothing
    AssetType type;
  };
  // The kind supplies the folder, so beep is found under AudioRoot but needs Audios/ in its name
  // under Root. Names carry no extension, except notes.txt, which comes back as bytes. The entry
  // with ../ would reach a real file and must still find nothing, as must the empty name and the
  // cast kinds 6 and -1.
  const Case cases[] = {
      {"beep", ResourceRoot::AudioRoot, "Audios/beep.wav", AssetType::Audio},
      {"Audios/beep", ResourceRoot::Root, "Audios/beep.wav", AssetType::Audio},
      {"beep", ResourceRoot::Root, nullptr, {}},
      {"level", ResourceRoot::JsonRoot, "Jsons/level.json", AssetType::Json},
      {"box", ResourceRoot::PrefabRoot, "Prefabs/box.json", AssetType::Template},
      {"walk", ResourceRoot::AnimationRoot, "Animations/walk.json", AssetType::Skeleton},
      {"tile", ResourceRoot::TextureRoot, "Textures/tile.png", AssetType::Texture},
      {"notes.txt", ResourceRoot::Root, "notes.txt", AssetType::Bytes},
      {"beep", ResourceRoot::PrefabRoot, nullptr, {}},
      {"box", ResourceRoot::AudioRoot, nullptr, {}},
      {"../Audios/beep", ResourceRoot::PrefabRoot, nullptr, {}},
      {"", ResourceRoot::Root, nullptr, {}},
      {"beep", static_cast<ResourceRoot>(6), nullptr, {}},
      {"Audios/beep", static_cast<ResourceRoot>(-1), nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in kind " + std::to_string(static_cast<int>(c.root)));
    AssetPtr asset = mgr->Load(c.name, c.root);
    if (!c.file) {
      EXPECT_EQ(asset, nullptr);
      continue;
    }
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->label(), (root / c.file).string());
    EXPECT_EQ(asset->type(), c.type);
    // The typed form finds it as its own type, and only as that.
    EXPECT_EQ(mgr->Load(c.name, c.root, c.type), asset);
  }
  EXPECT_EQ(mgr->Load("box", ResourceRoot::PrefabRoot, AssetType::Audio), nullptr);
  EXPECT_NE(mgr->Load<AssetType::Json>("box", ResourceRoot::PrefabRoot), nullptr);
  EXPECT_EQ(sim().CountLogged(LogType::Warning), 0u) << "misses are quiet";
  // The local resources object dies with this function while the game lives on until TearDown, so
  // the game's own must be put back.
  sim().runtime().Provide<engine::Resources>(&sim().content().resources());
}

// The name is percent-encoded byte by byte and the signs are then removed: Dino Egg becomes
// Dino%20Egg, then Dino20Egg; 100% becomes 100%25, then 10025. Letters, digits, underscore, dot,
// hyphen and tilde stay as they are.
TEST(TemplateBundleName, EscapesForAnAddressThenDropsPercentSigns) {
  struct Case {
    const char* name;
    const char* bundle;
  };
  for (const Case& c :
       {Case{"Coconut", "Coconut"}, Case{"Big_Rock2", "Big_Rock2"}, Case{"Dino Egg", "Dino20Egg"},
        Case{"Rock+1", "Rock2B1"}, Case{"Ad/AdView", "Ad2FAdView"}, Case{"../up", "..2Fup"},
        Case{"100%", "10025"}, Case{"a.b-c~d", "a.b-c~d"}, Case{"\xE8\x9B\x8B", "E89B8B"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(game::TemplateBundleName(c.name), c.bundle);
    // With its slash turned into 2F, ../up has no folder part left, so the check accepts it too.
    EXPECT_TRUE(game::IsSafeBundleName(c.bundle));
  }
}

TEST_F(ResourceTest, BuiltInInstantiateCallsBackBeforeReturningAndPlacesTheCopy) {
  Object* parent = sim().CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  struct Case {
    const char* label;
    bool withParent;
    bool withPosition;
    Vec3 local;
    Vec3 world;
  };
  // The parent stands at x 10, so a local position of (1, 2) gives (11, 2) in the world. Without a
  // parent the two are the same, and without a position the copy sits at the parent's origin.
  for (const Case& c : {Case{"parent and position", true, true, {1, 2, 0}, {11, 2, 0}},
                        Case{"parent, no position", true, false, {0, 0, 0}, {10, 0, 0}},
                        Case{"world position", false, true, {3, 4, 0}, {3, 4, 0}}}) {
    SCOPED_TRACE(c.label);
    // Set back to null for each case, so a pointer right after the call can only come from a
    // callback that has already run.
    Object* made = nullptr;
    auto keep = [&](Object* copy) { made = copy; };
    if (c.withParent && c.withPosition)
      prefab_->Instantiate(parent, "ResourceCrate", c.local, keep, LoadSource::Resources);
    else if (c.withParent)
      prefab_->Instantiate(parent, "ResourceCrate", keep, LoadSource::Resources);
    else
      prefab_->Instantiate("ResourceCrate", c.local, keep, LoadSource::Resources);
    ASSERT_NE(made, nullptr) << "called before Instantiate returned";
    EXPECT_EQ(made->name(), "ResourceCrate");
    EXPECT_EQ(made->parent(), c.withParent ? parent : nullptr);
    EXPECT_TRUE(SameVec(made->transform().localPosition(), c.local));
    EXPECT_TRUE(SameVec(made->transform().position(), c.world));
    EXPECT_NE(made->transform().Find("Lid"), nullptr);
    EXPECT_TRUE(made->activeInHierarchy());
  }
  EXPECT_EQ(Awoken(), 3u) << "every copy woke";
}

TEST_F(ResourceTest, AMissingBuiltInTemplateMakesNothing) {
  int calls = 0;
  prefab_->Instantiate(
      nullptr, "NoSuchThing", [&](Object*) { ++calls; }, LoadSource::Resources);
  // The callback is skipped, not called with null; LoadPrefab differs and does hand out null for a
  // missing built-in template.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(sim().CountLogged(LogType::Warning), 1u);
  EXPECT_TRUE(
      sim().Logged(LogType::Warning, "MgrPrefab: there is no template \"Prefabs/NoSuchThing\""));
}

TEST_F(ResourceTest, BundleInstantiateArrivesLaterAndLeavesNoBundleHeld) {
  Object* parent = sim().CreateObject("Parent");
  Object* made = nullptr;
  prefab_->Instantiate(
      parent, "BundleRock", Vec3{2, 1, 0}, [&](Object* copy) { made = copy; }, LoadSource::Bundle);
  EXPECT_EQ(made, nullptr) << "not before the bundle has been read";
  ASSERT_TRUE(sim().RunUntil([&] { return made != nullptr; }, 2.0));
  EXPECT_EQ(made->parent(), parent);
  EXPECT_TRUE(SameVec(made->transform().localPosition(), {2, 1, 0}));
  // By the time the copy is handed over, the bundle has been let go; the next line checks that no
  // other bundle stays loaded either.
  EXPECT_FALSE(App::Bundle()->IsLoaded("BundleRock"));
  EXPECT_TRUE(sim().content().bundles().loaded().empty());
  // The nested template came out of the same bundle.
  engine::Transform* pebble = made->transform().Find("Pebble");
  ASSERT_NE(pebble, nullptr);
  EXPECT_NE(pebble->object().GetComponent<gametest::GameTestMarker>(), nullptr);
  // The fixture rock names a sound and an atlas the fixtures do not hold; nothing else may
  // complain.
  for (auto& line : sim().logLines()) {
    const bool missingArt = line.message.rfind("AudioSource on", 0) == 0 ||
                            line.message.rfind("Atlas not found", 0) == 0 ||
                            line.message.rfind("Sprite not found", 0) == 0;
    if (!missingArt) {
      EXPECT_NE(line.type, LogType::Warning) << line.message;
    }
  }
}

TEST_F(ResourceTest, TheBundleOfATemplateIsItsEscapedName) {
  Object* made = nullptr;
  prefab_->Instantiate(
      "Rock+1", Vec3{0, 0, 0}, [&](Object* copy) { made = copy; }, LoadSource::Bundle);
  ASSERT_TRUE(sim().RunUntil([&] { return made != nullptr; }, 2.0));
  EXPECT_EQ(made->name(), "Rock+1");
  // The copy keeps the name Rock+1, while the bundle is looked up under the escaped Rock2B1.
  EXPECT_FALSE(App::Bundle()->IsLoaded("Rock2B1"));
}

// ResourceCrate exists as a built-in template but has no bundle, so the Bundle source must fail
// without falling back to the resources folder. Each of the three loads logs one error and drops
// its callback, LoadPrefab included.
TEST_F(ResourceTest, AMissingTemplateBundleNeverCallsBack) {
  int calls = 0;
  prefab_->Instantiate(
      nullptr, "ResourceCrate", [&](Object*) { ++calls; }, LoadSource::Bundle);
  prefab_->LoadSprite(
      "ResourceCrate", [&](const std::string&) { ++calls; }, LoadSource::Bundle);
  prefab_->LoadPrefab(
      "ResourceCrate", [&](const AssetPtr&) { ++calls; }, LoadSource::Bundle);
  sim().RunFor(1.0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(sim().CountLogged(LogType::Error), 3u) << "one missing-file line per load";
}

TEST_F(ResourceTest, AutoFollowsTheRootsAssetType) {
  // The fixture root says Bundle.
  Object* made = nullptr;
  prefab_->Instantiate(nullptr, "BundleRock", [&](Object* copy) { made = copy; });
  EXPECT_EQ(made, nullptr);
  ASSERT_TRUE(sim().RunUntil([&] { return made != nullptr; }, 2.0));
  // The setting is read at each call, not kept from start-up: after the change the same prefab_
  // answers before returning, which is the mark of a built-in load.
  App::Instance()->m_AssetType = game::AssetType::Resource;
  made = nullptr;
  prefab_->Instantiate(nullptr, "ResourceCrate", [&](Object* copy) { made = copy; });
  EXPECT_NE(made, nullptr);
}

TEST_F(ResourceTest, ASourceOutsideTheTableDoesNothing) {
  int calls = 0;
  const auto bad = static_cast<LoadSource>(7);
  prefab_->Instantiate(
      nullptr, "ResourceCrate", [&](Object*) { ++calls; }, bad);
  prefab_->LoadSprite(
      "ResourceCrate", [&](const std::string&) { ++calls; }, bad);
  prefab_->LoadPrefab(
      "ResourceCrate", [&](const AssetPtr&) { ++calls; }, bad);
  // Leaves time for a bundle read to finish, so a late callback would be noticed as well.
  sim().RunFor(0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Awoken(), 0u);
  EXPECT_EQ(sim().world().Find("ResourceCrate"), nullptr);
}

TEST_F(ResourceTest, LoadSpriteReadsTheRenderersSpriteWithoutWakingACopy) {
  std::vector<std::string> sprites;
  auto keep = [&](const std::string& sprite) { sprites.push_back(sprite); };
  prefab_->LoadSprite("ResourceCrate", keep, LoadSource::Resources);
  ASSERT_EQ(sprites, std::vector<std::string>{"props/crate"}) << "built in: before returning";
  prefab_->LoadSprite("ResourcePlain", keep, LoadSource::Resources);
  EXPECT_EQ(sprites.size(), 1u) << "no sprite renderer, no callback";
  // A copy is made to read the sprite from, but it must never wake, or its components would run
  // for a mere lookup.
  EXPECT_EQ(Awoken(), 0u);
  EXPECT_EQ(sim().world().Find("ResourceCrate"), nullptr) << "the copy is gone";
  EXPECT_EQ(sim().world().Find("ResourcePlain"), nullptr);

  prefab_->LoadSprite("BundleRock", keep, LoadSource::Bundle);
  EXPECT_EQ(sprites.size(), 1u);
  ASSERT_TRUE(sim().RunUntil([&] { return sprites.size() == 2; }, 2.0));
  EXPECT_EQ(sprites[1], "bundleprops/rock");
  EXPECT_EQ(sim().world().Find("BundleRock"), nullptr);
  EXPECT_FALSE(App::Bundle()->IsLoaded("BundleRock"));
}

TEST_F(ResourceTest, LoadPrefabHandsOutTheTemplateOrNothing) {
  std::vector<AssetPtr> got;
  auto keep = [&](const AssetPtr& tmpl) { got.push_back(tmpl); };
  prefab_->LoadPrefab("ResourceCrate", keep, LoadSource::Resources);
  prefab_->LoadPrefab("NoSuchThing", keep, LoadSource::Resources);
  ASSERT_EQ(got.size(), 2u) << "both called before returning";
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0]->type(), AssetType::Template);
  EXPECT_EQ(got[1], nullptr) << "a missing template is handed out as nothing";
  EXPECT_EQ(Awoken(), 0u) << "nothing was made";

  prefab_->LoadPrefab("BundleRock", keep, LoadSource::Bundle);
  ASSERT_TRUE(sim().RunUntil([&] { return got.size() == 3; }, 2.0));
  ASSERT_NE(got[2], nullptr);
  // The bundle is already released here; the shared pointer in got keeps the template alive, so a
  // copy can still be made from it.
  EXPECT_FALSE(App::Bundle()->IsLoaded("BundleRock"));
  // Still usable with its bundle gone.
  Object* copy = game::CopyTemplate(sim().runtime(), *got[2], nullptr, {0, 0, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "BundleRock");
}

TEST_F(ResourceTest, DestroyAndUnloadNowOrAfterTheDelayInScaledTime) {
  Object* now = sim().CreateObject("Now");
  engine::Ref<Object> nowRef = now;
  // A kept load nobody else holds is let go with it.
  std::weak_ptr<engine::Asset> kept =
      App::Resource()->Load("ResourceCrate", ResourceRoot::PrefabRoot, AssetType::Template);
  // The asset is held weakly here, so its survival past the Load call shows that the resource side
  // keeps it. Delay 0 must drop that last hold before DestroyAndUnload returns, while the object
  // itself goes only in the next step.
  ASSERT_FALSE(kept.expired());
  prefab_->DestroyAndUnload(now, 0);
  EXPECT_TRUE(now->destroyRequested());
  EXPECT_TRUE(kept.expired());
  sim().Step(1);
  EXPECT_FALSE(nowRef);

  engine::Ref<Object> later = sim().CreateObject("Later");
  prefab_->DestroyAndUnload(later.get(), 0.5f);
  sim().RunFor(0.4);
  EXPECT_TRUE(later) << "still there 0.4 s later";
  EXPECT_FALSE(later->destroyRequested());
  sim().RunFor(0.2);
  EXPECT_FALSE(later);

  // Scaled time: nothing happens while the game is paused.
  engine::Ref<Object> paused = sim().CreateObject("Paused");
  prefab_->DestroyAndUnload(paused.get(), 0.5f);
  sim().time().timeScale = 0;
  sim().RunFor(1.0);
  EXPECT_TRUE(paused);
  sim().time().timeScale = 1;
  // The paused second counted for nothing, so the full 0.5 s still has to pass; 0.6 s covers it.
  sim().RunFor(0.6);
  EXPECT_FALSE(paused);
}

}  // namespace
