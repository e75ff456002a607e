#pragma once

// The game over its built data, for scenario tests that go from screen to screen by taps: real
// scenes, bundles, sounds (on the null backend), a screen (drawn only for a picture), taps through
// the input on the objects of the scene that is shown.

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
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UIRoot.h"
#include "src/core/App.h"
#include "src/level/MgrLevel.h"

namespace gametest {

inline const std::filesystem::path kBuiltData = std::filesystem::path(REX_BUILD_DIR) / "data";

inline GameSimOptions ChainOptions(int width = 1280, int height = 720) {
  GameSimOptions options;
  options.screenWidth = width;
  options.screenHeight = height;
  options.overrides.exportModel = game::ExportModel::Debug;
  options.fps = 30;
  options.dataDir = kBuiltData;
  options.streamingAssetsPath = kBuiltData / "bundles";
  return options;
}

/// Whether the build has made the game's content (the scenario tests skip without it).
inline bool BuiltContent() {
  return std::filesystem::exists(kBuiltData / "bundles" / "selectmap.bundle");
}

class Chain {
 public:
  explicit Chain(int width = 1280, int height = 720) : game_(ChainOptions(width, height)) {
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
  /// Where the named object is on the screen (pixels, origin bottom-left): seen by the UI
  /// camera when it is a widget, else by the main camera 0.8 units above its pivot (a flag's
  /// cloth, a button's face).
  ::testing::AssertionResult ScreenPointOf(const std::string& name, engine::Vec2* out) {
    engine::Object* o = sim().world().Find(name);
    if (!o) return ::testing::AssertionFailure() << "no object " << name;
    const engine::Vec3 w = o->transform().position();
    if (engine::UIRoot::IsUi(*o)) {
      const engine::UIRoot* root = o->GetComponentInParent<engine::UIRoot>();
      *out = root->UiToScreen(w.xy());
      return ::testing::AssertionSuccess();
    }
    engine::Camera* camera = engine::Camera::main(sim().runtime());
    if (!camera) camera = sim().world().FindObjectOfType<engine::Camera>();
    if (!camera) return ::testing::AssertionFailure() << "no camera to see " << name;
    *out = camera->WorldToScreenPoint({w.x, w.y + 0.8f, 0}).xy();
    return ::testing::AssertionSuccess();
  }
  /// A finger down on the named object and up a frame later.
  void TapObject(const std::string& name, int finger) {
    engine::Vec2 p;
    ASSERT_TRUE(ScreenPointOf(name, &p));
    input().Push({finger, p, engine::FingerPhase::Down});
    sim().Step();
    input().Push({finger, p, engine::FingerPhase::Up});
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
  GameSim game_;
  engine::Runtime::SystemId watch_ = 0;
  std::vector<std::string> shown_;
};

}  // namespace gametest
