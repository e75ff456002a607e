#pragma once

// The cage gallery (content/scenes/gallery_cages.json) over the built content: finding its
// cages and their dinosaurs, tapping what a child taps, and noting every touch it makes, so the
// same run can be written out as the gallery's touch script.

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameSim.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "src/core/App.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/level/MgrLevel.h"

namespace gallerytest {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;

/// The cage kinds in the order the gallery stands them.
inline const std::vector<std::string> kCages = {
    "Cage_Yellow",   "Cage_PurpleOrCyan", "Cage_LightBlue", "Cage_Orange", "Cage_Hoist",
    "Cage_HoistIce", "Cage_Green",        "Cage_Ice",       "Cage_Wood"};

struct Touch {
  double at;
  int finger;
  engine::FingerPhase phase;
  engine::Vec2 screen;
};

struct Gallery {
  gametest::GameSim game{
      {.dataDir = gametest::BuiltData(), .screenWidth = kWidth, .screenHeight = kHeight}};
  std::vector<Touch> touches;
  double start = 0;

  engine::testing::Sim& sim() { return game.sim(); }
  engine::World& world() { return sim().world(); }
  bool Load() {
    if (!sim().LoadScene("gallery_cages")) return false;
    start = sim().time().time;
    return rex() != nullptr;
  }
  double Now() { return sim().time().time - start; }
  game::T_RexControl* rex() {
    engine::Object* o = world().Find("T-Rex");
    return o ? o->GetComponent<game::T_RexControl>() : nullptr;
  }
  float RexX() { return rex()->object().transform().position().x; }
  engine::Object* Find(const std::string& path) { return world().Find(path); }
  /// The dinosaurs still in a cage (the ones it has not removed yet).
  std::vector<engine::Ref<game::DinosaurAI>> DinosaursOf(const std::string& cage) {
    std::vector<engine::Ref<game::DinosaurAI>> out;
    if (engine::Object* c = Find(cage))
      for (game::DinosaurAI* d : c->GetComponentsInChildren<game::DinosaurAI>(true))
        out.emplace_back(d);
    return out;
  }

  engine::Vec2 ScreenOf(engine::Vec2 world) {
    engine::Camera* camera = engine::Camera::main(sim().runtime());
    const engine::Vec3 s = camera->WorldToScreenPoint({world, 0});
    return {s.x, s.y};
  }
  /// The middle of an object's first collider, on the screen.
  engine::Vec2 ScreenOfCollider(engine::Object& o) {
    engine::Vec2 at = o.transform().position().xy();
    if (auto* c = o.GetComponent<engine::Collider2D>()) at += c->offset();
    return ScreenOf(at);
  }

  void Push(int finger, engine::FingerPhase phase, engine::Vec2 screen) {
    touches.push_back({Now(), finger, phase, screen});
    game.services().input().Push({finger, screen, phase});
  }
  void Tap(engine::Vec2 screen) {
    Push(0, engine::FingerPhase::Down, screen);
    sim().Step(6);
    Push(0, engine::FingerPhase::Up, screen);
    sim().Step();
  }
  void TapObject(const std::string& path) {
    if (engine::Object* o = Find(path)) Tap(ScreenOfCollider(*o));
  }
  bool RunUntil(const std::function<bool()>& done, double timeout) {
    return sim().RunUntil(done, timeout);
  }
  /// Holds a finger on the right of the screen until `done`.
  bool HoldRightUntil(const std::function<bool()>& done, double timeout) {
    const engine::Vec2 at{1100, 560};
    Push(0, engine::FingerPhase::Down, at);
    const bool ok = RunUntil(done, timeout);
    Push(0, engine::FingerPhase::Up, at);
    sim().Step();
    return ok;
  }
  bool PlayerSteers() {
    return rex() && rex()->ControlMode() == game::RexControlMode::PlayerControl;
  }
  bool MapRequested() {
    game::MgrLevel* level = game::App::Level();
    return level && level->loading() && level->targetScene() == "selectmap";
  }

  /// The touches as a touch script (content/autoplay/gallery_cages.json).
  std::string Script(double timeLimit) const {
    std::string out = "{ \"scene\": \"gallery_cages\", \"screen\": [1280, 720], \"timeLimit\": " +
                      std::to_string(static_cast<int>(timeLimit)) + ",\n  \"touches\": [";
    char line[200];
    for (std::size_t i = 0; i < touches.size(); ++i) {
      const Touch& t = touches[i];
      std::snprintf(
          line, sizeof line,
          "%s{ \"at\": %.2f, \"finger\": %d, \"phase\": \"%s\", \"x\": %.0f, \"y\": %.0f }",
          i ? ",\n               " : " ", t.at + 0.005, t.finger,
          t.phase == engine::FingerPhase::Down ? "down" : "up", t.screen.x, t.screen.y);
      out += line;
    }
    return out + " ] }\n";
  }
};

}  // namespace gallerytest
