#pragma once

#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "src/mechanisms/KeyedSound.h"

namespace engine {
class Component;
class Object;
class Rigidbody2D;
class World;
}  // namespace engine

namespace game {

class DinosaurAI;
class T_RexControl;

/// What every cage's sequence works with: the T-Rex, the main camera and its follower, and the
/// small actions the sequences are written in (sounds, pops, making a part dynamic).
struct CageStage {
  engine::Ref<T_RexControl> rex;
  engine::Ref<engine::Object> camera;

  /// The T-Rex (the object tagged "Player") and the main camera; each kept if already set.
  void Find(engine::Component& owner);
  /// Switches the camera's follower on or off.
  void Follow(bool on) const;
  engine::Vec3 CameraPosition() const;
  /// Tweens the camera to `to` in game time.
  void CameraTo(engine::Vec3 to, float seconds) const;
  /// The T-Rex passes through `part` and its children (a fallen door, a flung plank) instead of
  /// being stopped by it.
  void LetRexThrough(engine::Object* part) const;
};

void PlayOneShot(const std::string& name);
/// The tool service's pop of a tapped part.
void Pop(engine::Object* part);
/// The part's own body, or the one above it.
engine::Rigidbody2D* BodyOf(engine::Object* part);
/// Sets the part's body dynamic; returns it (null without one).
engine::Rigidbody2D* MakeDynamic(engine::Object* part);
void SetCollider(engine::Object* part, bool on);
/// Shows or hides what marks a tap target (its children: the pulsing ring), so a used switch
/// no longer invites a tap.
void ShowTapMarks(engine::Object* target, bool on);
/// Tweens in game time, so they stop with the game as the sequences' waits do.
void TweenLocalPosition(engine::Object* part, float seconds, engine::Vec3 to,
                        engine::Ease ease = engine::Ease::Linear);
void TweenLocalRotation(engine::Object* part, float seconds, float degrees);
void TweenLocalScale(engine::Object* part, float seconds, engine::Vec3 to);
/// Destroys the dinosaur's object (already out of the cage's hierarchy once it ran off).
void RemoveDinosaur(engine::World& world, DinosaurAI* dinosaur);

}  // namespace game
