#pragma once

// The title or the map over the built data, with the edition, language, kid lock and settings
// folder a test asks for, and taps on named objects of what is shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChainGame.h"
#include "GameSim.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "src/core/App.h"
#include "src/services/MgrLanguage.h"

namespace gametest {

struct InfoSetup {
  const char* language = "english";
  game::ExportType edition = game::ExportType::GoogleFree;
  bool kidLock = true;
  std::filesystem::path settingsDir = {};
  int width = 1280, height = 720;
};

class InfoGame {
 public:
  explicit InfoGame(const InfoSetup& setup) : game_(Options(setup)) {
    if (game::App* app = game::App::Instance()) app->m_UseKidLock = setup.kidLock;
    // The debug model (which keeps the log shown) takes the language set by hand.
    if (game::MgrLanguage* language = game::App::Language())
      language->SetLanguage(std::string(setup.language) == "chinese" ? game::LanguageType::Chinese
                                                                     : game::LanguageType::English);
  }

  engine::testing::Sim& sim() { return game_.sim(); }
  GameSim& game() { return game_; }
  /// The object at a path of names from a scene root, active or not; null when there is none.
  engine::Object* Find(const std::string& path) {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    engine::Object* found = nullptr;
    sim().world().ForEachObject([&](const engine::Object& o) {
      if (found || o.parent() || o.name() != rootName) return;
      engine::Transform* t =
          slash == std::string::npos
              ? &const_cast<engine::Object&>(o).transform()
              : const_cast<engine::Object&>(o).transform().Find(path.substr(slash + 1));
      if (t) found = &t->object();
    });
    return found;
  }
  /// Shown: active and every parent too.
  bool Shown(const std::string& path) {
    engine::Object* o = Find(path);
    return o && o->activeInHierarchy();
  }
  bool Load(const char* scene) {
    if (!sim().LoadScene(scene)) return false;
    sim().Step();
    return true;
  }
  /// A finger down on the named object's centre and up a frame later.
  void Tap(const std::string& name) {
    engine::Object* o = Find(name);
    ASSERT_NE(o, nullptr) << name;
    const engine::UIRoot* root = o->GetComponentInParent<engine::UIRoot>();
    ASSERT_NE(root, nullptr) << name;
    const engine::Vec2 p = root->UiToScreen(o->transform().position().xy());
    game_.services().input().Push({1, p, engine::FingerPhase::Down});
    sim().Step();
    game_.services().input().Push({1, p, engine::FingerPhase::Up});
    sim().Step();
  }
  /// A finger down and up at a screen point (pixels from the bottom-left).
  void TapAt(engine::Vec2 p) {
    game_.services().input().Push({1, p, engine::FingerPhase::Down});
    sim().Step();
    game_.services().input().Push({1, p, engine::FingerPhase::Up});
    sim().Step();
  }
  const std::vector<std::string>& opened() {
    return sim().runtime().Get<engine::Application>()->openedUrls();
  }
  std::size_t Heard(const std::string& clip) {
    std::size_t n = 0;
    for (const auto& p : game_.sounds().plays()) n += p.clip == clip ? 1 : 0;
    return n;
  }
  /// Objects of the world with this name, active or not.
  std::size_t Count(const std::string& name) {
    std::size_t n = 0;
    sim().world().ForEachObject([&](const engine::Object& o) { n += o.name() == name ? 1 : 0; });
    return n;
  }

 private:
  static GameSimOptions Options(const InfoSetup& s) {
    GameSimOptions o = ChainOptions(s.width, s.height);
    o.language = s.language;
    o.overrides.exportType = s.edition;
    o.settingsDir = s.settingsDir;
    return o;
  }
  GameSim game_;
};

}  // namespace gametest
