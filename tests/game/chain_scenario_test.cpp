// The whole chain of screens with the game's own built content: the studio splash, the logo,
// the title, the select map, an episode through "Loading", its leave confirmation and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameSim.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/ConfirmView.h"
#include "src/core/SplashScreen.h"
#include "src/level/MgrLevel.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(REX_BUILD_DIR) / "data";

gametest::GameSimOptions ChainOptions() {
  gametest::GameSimOptions options;
  options.overrides.exportModel = game::ExportModel::Debug;
  options.fps = 30;
  options.dataDir = kData;
  options.streamingAssetsPath = kData / "bundles";
  return options;
}

/// The game over the built data: real scenes, bundles, sounds (on the null backend), taps
/// through the input and the main camera of each scene.
class Chain {
 public:
  Chain() {
    // Every scene change is watched, so a scene shown only in between (Loading) is seen.
    watch_ = sim().runtime().AddSystem(engine::Phase::SceneSwitch, [this] {
      const std::string& now = active();
      if (shown_.empty() || shown_.back() != now) shown_.push_back(now);
    });
  }
  ~Chain() { sim().runtime().RemoveSystem(watch_); }

  engine::testing::Sim& sim() { return game_.sim(); }
  engine::Input& input() { return game_.services().input(); }
  const std::string& active() { return sim().content().scenes().activeScene(); }
  game::MgrLevel& level() { return *game::App::Level(); }
  const std::vector<std::string>& shown() const { return shown_; }
  bool Shown(const std::string& a, const std::string& b) const {
    auto ia = std::find(shown_.begin(), shown_.end(), a);
    return ia != shown_.end() && std::find(ia, shown_.end(), b) != shown_.end();
  }

  bool RunUntilActive(const std::string& scene, double timeout) {
    return sim().RunUntil([&] { return active() == scene; }, timeout);
  }
  std::size_t Heard(const std::string& clip) {
    std::size_t n = 0;
    for (const auto& p : game_.sounds().plays()) n += p.clip == clip ? 1 : 0;
    return n;
  }
  /// A finger down on the named object's position and up a frame later.
  void TapObject(const std::string& name, int finger) {
    engine::Object* o = sim().world().Find(name);
    ASSERT_NE(o, nullptr) << name;
    engine::Camera* camera = engine::Camera::main(sim().runtime());
    if (!camera) camera = sim().world().FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 w = o->transform().position();
    const engine::Vec3 p = camera->WorldToScreenPoint({w.x, w.y + 0.8f, 0});
    input().Push({finger, {p.x, p.y}, engine::FingerPhase::Down});
    sim().Step();
    input().Push({finger, {p.x, p.y}, engine::FingerPhase::Up});
    sim().Step();
  }
  void TapAnywhere(int finger) {
    input().Push({finger, {20, 20}, engine::FingerPhase::Down});
    sim().Step();
    input().Push({finger, {20, 20}, engine::FingerPhase::Up});
    sim().Step();
  }
  void Back() {
    input().PushKey({engine::Key::Back, true});
    sim().Step();
  }

 private:
  gametest::GameSim game_{ChainOptions()};
  engine::Runtime::SystemId watch_ = 0;
  std::vector<std::string> shown_;
};

TEST(ChainScenario, FromTheSplashByTapsIntoAnEpisodeAndBack) {
  if (!std::filesystem::exists(kData / "bundles" / "selectmap.bundle"))
    GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  Chain c;
  const double frame = c.sim().frameTime();

  // The splash asks for the logo after its waits and streams it in.
  ASSERT_TRUE(c.sim().LoadScene("splash"));
  c.sim().Step();
  const double start = c.sim().time().time;
  ASSERT_TRUE(c.sim().RunUntil([&] { return c.level().targetScene() == "logo"; }, 6));
  EXPECT_NEAR(c.sim().time().time - start, game::SplashScreen::kSequenceSeconds, frame * 1.01);
  ASSERT_TRUE(c.RunUntilActive("logo", 2));
  EXPECT_EQ(c.Heard("brackwyn_idea"), 1u);

  // Before the skip point a tap does nothing; after it the logo fades to the title.
  c.sim().RunFor(2);
  c.TapAnywhere(1);
  c.sim().RunFor(0.5);
  EXPECT_EQ(c.active(), "logo");
  EXPECT_EQ(c.level().targetScene(), "logo");
  c.sim().RunFor(2.5);
  c.TapAnywhere(2);
  EXPECT_EQ(c.level().targetScene(), "title");
  c.sim().Step();
  EXPECT_NE(c.sim().world().Find("Fade Scene"), nullptr) << "the skip fades";
  ASSERT_TRUE(c.RunUntilActive("title", 3));
  EXPECT_EQ(c.Heard("tyrannosaurus_roar_2"), 0u) << "the skipped logo never roared";

  // The start button, pressed twice: one start, through "Loading", to the map.
  c.sim().RunFor(1);
  EXPECT_EQ(c.Heard("funny-story_loop12"), 1u) << "the title music";
  c.TapObject("StartButton", 3);
  c.TapObject("StartButton", 4);
  EXPECT_EQ(c.level().targetScene(), "selectmap");
  EXPECT_EQ(c.Heard("index_play"), 1u);
  ASSERT_TRUE(c.RunUntilActive("selectmap", 8));
  EXPECT_TRUE(c.Shown("title", "Loading") && c.Shown("Loading", "selectmap"));

  // Flag 2, then flag 4 at once: only episode 3 starts.
  c.sim().RunFor(1.5);
  EXPECT_EQ(c.Heard("funny-story_loop9"), 1u) << "the map music";
  c.TapObject("Flag3", 5);
  c.TapObject("Flag5", 6);
  EXPECT_EQ(c.level().targetScene(), "e_03");
  EXPECT_EQ(c.Heard("stage_click"), 1u);
  ASSERT_TRUE(c.RunUntilActive("e_03", 8));
  EXPECT_TRUE(c.Shown("selectmap", "Loading") && c.Shown("Loading", "e_03"));
  c.sim().RunFor(1);

  // The back key asks and pauses; a second press goes on playing.
  c.Back();
  EXPECT_TRUE(c.sim().Logged("back"));
  c.sim().Step();
  auto* confirm = c.sim().world().FindObjectOfType<game::ConfirmView>(true);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(c.sim().time().timeScale, 0.0f);
  c.Back();
  c.sim().Step();
  EXPECT_EQ(c.sim().time().timeScale, 1.0f);
  EXPECT_EQ(c.sim().world().FindObjectOfType<game::ConfirmView>(true), nullptr);

  // Asked again, the leave button goes back to the map.
  c.Back();
  c.sim().Step();
  confirm = c.sim().world().FindObjectOfType<game::ConfirmView>(true);
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->m_trueButton);
  engine::Object* leave = confirm->m_trueButton.get();
  engine::UIEventListener::Get(*leave)->onClick.Invoke(leave);
  ASSERT_TRUE(c.RunUntilActive("selectmap", 8));
  EXPECT_EQ(c.sim().time().timeScale, 1.0f);
  EXPECT_EQ(c.sim().CountLogged(engine::LogType::Error), 0u);
}

}  // namespace
