#pragma once
// The bridge gallery (content/scenes/gallery_bridges.json) over the built content, with the real
// T-Rex: put it somewhere on the way, hold a finger on the right of the screen, tap a switch,
// and read where it is, who carries it and what it heard.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "GameSim.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "src/core/App.h"
#include "src/dinosaurs/T_RexControl.h"

namespace gallerytest {

inline constexpr double kFrame = 1.0 / 60;
/// Waits end on the first frame at or past their time and a physics step is 0.02 s: anything
/// meant to happen at T is seen within this much after T.
inline constexpr double kLate = 2 * kFrame + 0.02;

class GalleryLevel {
 public:
  GalleryLevel() {
    loaded_ = game_.sim().LoadScene("gallery_bridges");
    if (!loaded_) return;
    sim().Step();
    if (engine::Object* rex = world().Find("T-Rex")) {
      rex_ = engine::Ref<engine::Object>(rex);
      control_ = engine::Ref<game::T_RexControl>(rex->GetComponent<game::T_RexControl>());
    }
  }

  bool ok() const { return loaded_ && rex_ && control_; }
  engine::testing::Sim& sim() { return game_.sim(); }
  engine::World& world() { return sim().world(); }
  game::T_RexControl& rex() { return *control_; }
  engine::Object& rexObject() { return *rex_; }
  engine::Rigidbody2D& body() { return *rex_->GetComponent<engine::Rigidbody2D>(); }

  /// An object by its path from the scene root ("Bridge_Sliding/Deck").
  engine::Object* Find(std::string_view path) { return world().Find(path); }
  template <class T>
  T* Get(std::string_view path) {
    engine::Object* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  /// Puts the T-Rex standing at world (x, y), facing right, and the camera over it.
  void PutRexAt(float x, float y) {
    rex_->transform().SetParent(nullptr, true);
    rex_->transform().SetPosition({x, y, 0});
    body().SetVelocity({0, 0});
    if (engine::Object* cam = world().FindWithTag("MainCamera"))
      cam->transform().SetPosition({x + 3, y + 2, -10});
    sim().RunFor(0.5);
  }

  // ---- fingers (screen pixels from the bottom-left, 1280 x 720) ------------------------------
  void Down(engine::Vec2 at = {1100, 600}) {
    at_ = at;
    game_.services().input().Push({0, at, engine::FingerPhase::Down});
    sim().Step();
  }
  void Up() {
    game_.services().input().Push({0, at_, engine::FingerPhase::Up});
    sim().Step();
  }
  /// Taps the screen where the main camera sees a world point.
  void TapWorld(engine::Vec3 world) {
    engine::Object* cam = this->world().FindWithTag("MainCamera");
    const engine::Vec3 s = cam->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
    Down({s.x, s.y});
    sim().RunFor(0.1);
    Up();
  }

  // ---- clock ---------------------------------------------------------------------------------
  double Now() { return sim().time().time; }
  void RunFor(double seconds) { sim().RunFor(seconds); }
  void RunUntilTime(double t) {
    while (sim().time().time + 1e-9 < t) sim().Step();
  }
  bool RunUntil(const std::function<bool()>& predicate, double timeout) {
    return sim().RunUntil(predicate, timeout);
  }

  // ---- readings ------------------------------------------------------------------------------
  engine::Vec3 RexAt() const { return rex_->transform().position(); }
  /// The object carrying the T-Rex, or nullptr.
  engine::Object* Carrier() const {
    engine::Transform* p = rex_->transform().parent();
    return p ? &p->object() : nullptr;
  }
  bool CarriedBy(std::string_view path) {
    engine::Object* deck = Find(path);
    return deck && Carrier() == deck;
  }
  game::RexControlMode Mode() { return control_->ControlMode(); }
  const std::vector<engine::PlayRecord>& Plays() { return game_.sounds().plays(); }
  std::size_t Played(std::string_view clip) {
    return static_cast<std::size_t>(std::count_if(Plays().begin(), Plays().end(),
                                                  [&](const auto& p) { return p.clip == clip; }));
  }
  std::vector<const engine::PlayRecord*> PlaysOf(std::string_view clip) {
    std::vector<const engine::PlayRecord*> out;
    for (const auto& p : Plays())
      if (p.clip == clip) out.push_back(&p);
    return out;
  }
  std::size_t Warnings(std::string_view containing) {
    std::size_t n = 0;
    for (const auto& l : sim().logLines())
      if (l.type == engine::LogType::Warning && l.message.find(containing) != std::string::npos)
        ++n;
    return n;
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& l : sim().logLines())
      if (l.type == engine::LogType::Error) out.push_back(l.message);
    return out;
  }

 private:
  static gametest::GameSimOptions Options() {
    gametest::GameSimOptions options;
    options.overrides.exportModel = game::ExportModel::Debug;  // keeps the log on
    options.dataDir = gametest::BuiltData();
    return options;
  }
  gametest::GameSim game_{Options()};
  bool loaded_ = false;
  engine::Ref<engine::Object> rex_;
  engine::Ref<game::T_RexControl> control_;
  engine::Vec2 at_{1100, 600};
};

}  // namespace gallerytest
