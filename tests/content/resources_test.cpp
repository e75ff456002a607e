/*
 * Looks up assets by name and type in the fixture data folder through a Sim's content layer. A
 * table of name and type pairs runs one lookup per case in a fresh Sim, then compares the result
 * and the number of warnings. A separate test installs its own audio loader and loads one asset
 * twice, to see that the loader runs once and that what it made can be read from the asset.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/testing/Sim.h"
#include "tests/support/TestSupport.h"

using engine::AssetType;

namespace {
const std::string kFixtures = std::string(REX_SOURCE_DIR) + "/tests/content/fixtures/data";
}

struct TypedLoad {
  const char* name;
  AssetType type;
  // Also fixes the expected number of warnings: 0 when true, 1 when false.
  bool found;
};

void PrintTo(const TypedLoad& c, std::ostream* os) {
  *os << c.name << " as " << engine::AssetTypeName(c.type) << (c.found ? ": found" : ": not found");
}
class ResourcesTyped : public ::testing::TestWithParam<TypedLoad> {};

TEST_P(ResourcesTyped, FindsByNameAndTypeOrYieldsNothingWithOneWarning) {
  engine::testing::Sim sim({.fps = 4, .dataDir = kFixtures});
  // The fixture's sound is stand-in bytes: the content layer's lookup alone, undecoded.
  sim.content().loaders().Set(AssetType::Audio, nullptr);
  const TypedLoad& c = GetParam();
  auto asset = sim.content().resources().Load(c.name, c.type);
  EXPECT_EQ(asset != nullptr, c.found) << c.name;
  // The count is exact, so a lookup that succeeds must stay silent as well.
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), c.found ? 0u : 1u);
}

// One name can be found as one type and missed as another: Prefabs/Crate loads as Template and as
// Json, but not as Skeleton. The last two names, one climbing with ../ and one absolute, must
// yield nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourcesTyped,
    ::testing::Values(TypedLoad{"Audios/beep", AssetType::Audio, true},
                      TypedLoad{"Audios/beep", AssetType::Texture, false},
                      TypedLoad{"Audios/beep.wav", AssetType::Bytes, true},
                      TypedLoad{"Prefabs/Crate", AssetType::Template, true},
                      TypedLoad{"Prefabs/Crate", AssetType::Skeleton, false},
                      TypedLoad{"Prefabs/Crate", AssetType::Json, true},
                      TypedLoad{"Prefabs/NotATemplate", AssetType::Skeleton, true},
                      TypedLoad{"Prefabs/NotATemplate", AssetType::Template, false},
                      TypedLoad{"Prefabs/Missing", AssetType::Template, false},
                      TypedLoad{"../scenes/small", AssetType::Json, false},
                      TypedLoad{"/etc/passwd", AssetType::Bytes, false}),
    testsupport::NameBy([](const TypedLoad& c) {
      // Asset names repeat in the table, so the type is added to keep the test names unique, as
      // gtest requires.
      return std::string(c.name) + "_as_" + engine::AssetTypeName(c.type);
    }));

TEST(Resources, SameAssetTwiceAndLoaderHooks) {
  engine::testing::Sim sim({.fps = 4, .dataDir = kFixtures});
  auto& content = sim.content();
  int made = 0;
  content.loaders().Set(AssetType::Audio, [&](const engine::Asset& a, engine::Log&) {
    ++made;
    return std::make_shared<std::size_t>(a.bytes().size());
  });
  auto a = content.resources().Load("Audios/beep", AssetType::Audio);
  auto b = content.resources().Load("Audios/beep", AssetType::Audio);
  ASSERT_NE(a, nullptr);
  // Equal pointers and a single loader run mean the second Load reused the asset that a still
  // holds.
  EXPECT_EQ(a, b);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(*a->object<std::size_t>(), a->bytes().size());
}
