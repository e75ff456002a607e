#pragma once

// A small level for the T-Rex's scenario tests: a long flat ground, a main camera that follows
// the T-Rex, and the T-Rex made from the game's own template over the built content. Fingers go
// in through the engine's input, so the scene's gesture recogniser and the UI hit test run as in
// the game; sounds land on the recording null backend.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameSim.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scenes.h"
#include "src/dinosaurs/FollowTarget.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/LeverMechanism.h"
#include "src/services/MgrAudio.h"

namespace rextest {

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 720;
/// Where the camera sits above the T-Rex's feet.
inline constexpr engine::Vec2 kCameraOffset{0, 2};

/// Reads the T-Rex's horizontal velocity after the controller's physics step and before the
/// world's, i.e. what the controller asked for before contacts and friction had their say.
struct CommandProbe : engine::Behaviour {
  float vx = 0;
  void FixedUpdate() override {
    if (auto* body = object().GetComponent<engine::Rigidbody2D>()) vx = body->velocity().x;
  }
};

/// Stands in for the level component that starts a routine on its own runner.
struct RoutineRunner : engine::Behaviour {};

/// A lever mechanism that only notes that the lever pull started it.
struct FakeMechanism : game::LeverMechanism {
  std::string name = "Cage_Orange";
  int started = 0;
  std::optional<engine::Vec3> cameraStart;
  double startedAt = -1;

  std::string_view MechanismName() const override { return name; }
  engine::Routine LeverRoutine(std::optional<engine::Vec3> camera) override {
    ++started;
    cameraStart = camera;
    startedAt = time().time;
    co_return;
  }
};

struct RexLevelOptions {
  /// The T-Rex's feet at the start.
  float rexX = 0;
  /// The camera keeps the T-Rex in the middle of the screen (a FollowTarget on it).
  bool followCamera = true;
  /// Runs on the fresh copy before its first frame (to take parts away from it).
  std::function<void(engine::Object& rex, game::T_RexControl& control)> beforeStart = nullptr;
  /// Simulated seconds to let it land on the ground before the test begins.
  double settle = 0.5;
};

class RexLevel {
 public:
  explicit RexLevel(RexLevelOptions options = {}) {
    engine::Object* ground = sim().CreateObject("Ground");
    ground->SetTag("Terrain");
    ground->transform().SetPosition({100, -0.5f, 0});
    ground->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Static);
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({1000, 1});

    cameraObject_ = sim().CreateObject("Main Camera");
    cameraObject_->SetTag("MainCamera");
    cameraObject_->transform().SetPosition({options.rexX + kCameraOffset.x, kCameraOffset.y, -10});
    camera_ = cameraObject_->AddComponent<engine::Camera>();

    rex_ = sim().content().scenes().Instantiate("Prefabs/T-Rex");
    if (!rex_) return;
    // Levels name their T-Rex plainly; the copy is named after the template otherwise.
    rex_->SetName("T-Rex");
    rex_->transform().SetPosition({options.rexX, 0.3f, 0});
    control_ = rex_->GetComponent<game::T_RexControl>();
    if (!control_) return;
    probe_ = rex_->AddComponent<CommandProbe>();
    if (options.followCamera) {
      follow_ = cameraObject_->AddComponent<game::FollowTarget>();
      follow_->target = engine::Ref<engine::Object>(rex_);
      follow_->deviation = kCameraOffset;
    }
    runner_ = sim().CreateObject("Runner")->AddComponent<RoutineRunner>();
    if (options.beforeStart) options.beforeStart(*rex_, *control_);
    sim().RunFor(options.settle);
  }

  /// False when the template or its controller is missing (the test should stop there).
  bool ok() const { return rex_ != nullptr && control_ != nullptr; }

  engine::testing::Sim& sim() { return game_.sim(); }
  engine::World& world() { return sim().world(); }
  engine::Input& input() { return game_.services().input(); }
  engine::Object& rexObject() { return *rex_; }
  game::T_RexControl& rex() { return *control_; }
  engine::Rigidbody2D& body() { return *rex_->GetComponent<engine::Rigidbody2D>(); }
  engine::Camera& camera() { return *camera_; }
  game::FollowTarget* follow() { return follow_; }
  RoutineRunner& runner() { return *runner_; }
  engine::SkeletonAnimation* skeleton() {
    return rex_->GetComponentInChildren<engine::SkeletonAnimation>();
  }
  engine::Object* Part(std::string_view name) { return FindIn(rex_, name); }

  // ---- fingers -------------------------------------------------------------------------------

  /// Screen pixels of a world point as the main camera sees it now.
  engine::Vec2 ScreenOf(engine::Vec3 world) const {
    const engine::Vec3 s = camera_->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  engine::Vec2 RexScreen() const { return ScreenOf(rex_->transform().position()); }

  /// A finger goes down at a screen point; it reaches the game in the next frame's input phase.
  void FingerDownAt(engine::Vec2 screen, int finger = 1) {
    fingers_[finger] = screen;
    input().Push({finger, screen, engine::FingerPhase::Down});
  }
  /// A finger goes down high in the sky above world x (clear of the ground and the T-Rex).
  void FingerDownAtX(float worldX, int finger = 1) {
    const float y = camera_->transform().position().y + 3;
    FingerDownAt(ScreenOf({worldX, y, 0}), finger);
  }
  /// The finger lifts where it went down.
  void FingerUp(int finger = 1) {
    const auto it = fingers_.find(finger);
    const engine::Vec2 at = it != fingers_.end() ? it->second : engine::Vec2{};
    input().Push({finger, at, engine::FingerPhase::Up});
    fingers_.erase(finger);
  }
  /// Down (or up) and one frame, so the controller has heard it when this returns.
  void PressAtX(float worldX, int finger = 1) {
    FingerDownAtX(worldX, finger);
    sim().Step();
  }
  void Release(int finger = 1) {
    FingerUp(finger);
    sim().Step();
  }

  // ---- clock ---------------------------------------------------------------------------------

  double Now() { return sim().time().time; }
  void RunFor(double seconds) { sim().RunFor(seconds); }
  /// Runs until `seconds` after `since` (a time read from Now()); nothing when already past.
  void RunUntilTime(double since, double seconds) {
    const double until = since + seconds;
    while (sim().time().time + 1e-9 < until) sim().Step();
  }
  bool RunUntil(const std::function<bool()>& predicate, double timeout) {
    return sim().RunUntil(predicate, timeout);
  }
  bool RunUntilAnimation(std::string_view name, double timeout) {
    return RunUntil([&] { return Animation() == name; }, timeout);
  }

  // ---- readings ------------------------------------------------------------------------------

  float X() const { return rex_->transform().position().x; }
  float Y() const { return rex_->transform().position().y; }
  float Vx() { return body().velocity().x; }
  /// The horizontal velocity the controller set in the latest physics step.
  float CommandedVx() const { return probe_->vx; }
  float ScaleX() const { return rex_->transform().localScale().x; }
  std::string Animation() {
    engine::SkeletonAnimation* s = skeleton();
    return s ? std::string(s->CurrentAnimation(0)) : std::string();
  }

  engine::NullAudioBackend& backend() { return game_.sounds(); }
  const std::vector<engine::PlayRecord>& Plays() { return backend().plays(); }
  std::size_t Played(std::string_view clip) {
    return static_cast<std::size_t>(std::count_if(Plays().begin(), Plays().end(),
                                                  [&](const auto& p) { return p.clip == clip; }));
  }
  /// Plays of any sound whose name starts with `prefix` ("dinosaur_push_" counts 1, 2 and 3).
  std::size_t PlayedStartingWith(std::string_view prefix) {
    return static_cast<std::size_t>(std::count_if(
        Plays().begin(), Plays().end(), [&](const auto& p) { return p.clip.starts_with(prefix); }));
  }
  /// The first play whose name starts with `prefix`, or nullptr.
  const engine::PlayRecord* FirstPlay(std::string_view prefix) {
    for (const auto& p : Plays())
      if (p.clip.starts_with(prefix)) return &p;
    return nullptr;
  }
  bool SoundPlaying(const std::string& name) {
    game::MgrAudio* audio = game::App::Audio();
    return audio && audio->IsPlaying(name);
  }
  std::vector<std::string> ErrorLines() {
    std::vector<std::string> lines;
    for (const auto& l : sim().logLines())
      if (l.type == engine::LogType::Error) lines.push_back(l.message);
    return lines;
  }

  // ---- things to put in the level ------------------------------------------------------------

  /// A static block whose left face is at `leftX`, tall enough for the head to meet it.
  engine::Object* AddBlock(std::string name, std::string tag, float leftX, float width,
                           bool trigger = false) {
    engine::Object* o = sim().CreateObject(std::move(name));
    o->SetTag(std::move(tag));
    o->transform().SetPosition({leftX + width / 2, 2.5f, 0});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize({width, 5});
    box->SetIsTrigger(trigger);
    return o;
  }
  /// A round stone lying on the ground, its left edge at `leftX`.
  /// Its angular drag starts at `angularDrag` (neither the rolling nor the braking value).
  engine::Object* AddStone(std::string name, float leftX, float radius = 1.2f,
                           float angularDrag = 0.05f) {
    engine::Object* o = sim().CreateObject(std::move(name));
    o->SetTag("Stone");
    o->transform().SetPosition({leftX + radius, radius, 0});
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetAngularDrag(angularDrag);
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    return o;
  }

  static engine::Object* FindIn(engine::Object* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (const auto& child : root->children())
      if (engine::Object* found = FindIn(child.get(), name)) return found;
    return nullptr;
  }

 private:
  static gametest::GameSimOptions Options() {
    gametest::GameSimOptions options;
    options.overrides.exportModel = game::ExportModel::Debug;  // keeps the log on
    options.dataDir = gametest::BuiltData();
    options.screenWidth = kScreenWidth;
    options.screenHeight = kScreenHeight;
    return options;
  }

  gametest::GameSim game_{Options()};
  engine::Object* cameraObject_ = nullptr;
  engine::Camera* camera_ = nullptr;
  game::FollowTarget* follow_ = nullptr;
  engine::Object* rex_ = nullptr;
  game::T_RexControl* control_ = nullptr;
  CommandProbe* probe_ = nullptr;
  RoutineRunner* runner_ = nullptr;
  std::map<int, engine::Vec2> fingers_;
};

}  // namespace rextest
