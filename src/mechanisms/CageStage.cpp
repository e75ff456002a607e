/*
 * Provides the shared steps that cages and bridges build their sequences from: finding the T-Rex
 * and camera, moving the camera, and switching colliders, bodies, marks and tweens. `Find` fills
 * the two references that the other `CageStage` methods read, so it comes first. The helpers
 * accept a missing part and then do nothing, which lets a sequence run on without testing each
 * reference.
 */
#include "src/mechanisms/CageStage.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Tweeners.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/FollowTarget.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"

namespace game {

// Fills only empty references, so a T-Rex or camera assigned in the content wins over the search.
void CageStage::Find(engine::Component& owner) {
  if (!rex)
    if (engine::Object* player = owner.world().FindWithTag(Tag::kPlayer))
      rex = engine::Ref<T_RexControl>(player->GetComponent<T_RexControl>());
  if (!camera)
    if (engine::Camera* main = engine::Camera::main(owner.runtime()))
      camera = engine::Ref<engine::Object>(&main->object());
}

void CageStage::Follow(bool on) const {
  if (engine::Object* c = camera.get())
    if (auto* follow = c->GetComponent<FollowTarget>()) follow->isFollow = on;
}

// Without a camera this gives the origin; a target worked out from it moves nothing, since
// `CameraTo` needs the same camera.
engine::Vec3 CageStage::CameraPosition() const {
  const engine::Object* c = camera.get();
  return c ? c->transform().position() : engine::Vec3{};
}

void CageStage::CameraTo(engine::Vec3 to, float seconds) const {
  if (engine::Object* c = camera.get()) {
    // The camera is a root object: its local position is its world position.
    TweenLocalPosition(c, seconds, to);
  }
}

// Ignoring works on pairs, so each collider of the part is matched with each of the T-Rex's: 2
// against 3 makes 6 calls. Colliders added afterwards aren't covered.
void CageStage::LetRexThrough(engine::Object* part) const {
  const T_RexControl* r = rex.get();
  if (!part || !r) return;
  const auto rexColliders = r->object().GetComponentsInChildren<engine::Collider2D>(true);
  for (engine::Collider2D* mine : part->GetComponentsInChildren<engine::Collider2D>(true))
    for (engine::Collider2D* theirs : rexColliders)
      engine::Physics2D::IgnoreCollision(*mine, *theirs);
}

void PlayOneShot(const std::string& name) {
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(name);
}

void Pop(engine::Object* part) {
  if (!part) return;
  if (MgrTool* tool = App::Tool()) tool->PopScale(part, 0.2f, 1.2f);
}

engine::Rigidbody2D* BodyOf(engine::Object* part) {
  if (!part) return nullptr;
  if (auto* b = part->GetComponent<engine::Rigidbody2D>()) return b;
  return part->GetComponentInParent<engine::Rigidbody2D>();
}

// Looks only on the part itself, unlike `BodyOf`, so a part whose body sits on a parent gives null
// and stays as it is.
engine::Rigidbody2D* MakeDynamic(engine::Object* part) {
  engine::Rigidbody2D* b = part ? part->GetComponent<engine::Rigidbody2D>() : nullptr;
  if (b) b->SetIsKinematic(false);
  return b;
}

// Switches the colliders on the object itself; those on its children keep their state.
void SetCollider(engine::Object* part, bool on) {
  if (!part) return;
  for (engine::Collider2D* c : part->GetComponents<engine::Collider2D>()) c->SetEnabled(on);
}

// Sets direct children only, and all of them, so a child that must stay visible can't sit under a
// tap target.
void ShowTapMarks(engine::Object* target, bool on) {
  if (!target) return;
  engine::Transform& t = target->transform();
  for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->object().SetActive(on);
}

namespace {
// A template because the position, rotation and scale tweens are separate types that share this
// flag.
template <class T>
void GameTime(T* tween) {
  if (!tween) return;
  tween->ignoreTimeScale = false;
}
}  // namespace

void TweenLocalPosition(engine::Object* part, float seconds, engine::Vec3 to, engine::Ease ease) {
  if (!part) return;
  auto* t = engine::TweenPosition::Begin(*part, seconds, to);
  GameTime(t);
  // The easing is set on the tween that `Begin` returned; the rotation and scale helpers leave
  // theirs untouched.
  if (t) t->method = ease;
}

void TweenLocalRotation(engine::Object* part, float seconds, float degrees) {
  if (!part) return;
  GameTime(engine::TweenRotation::Begin(*part, seconds, degrees));
}

void TweenLocalScale(engine::Object* part, float seconds, engine::Vec3 to) {
  if (!part) return;
  GameTime(engine::TweenScale::Begin(*part, seconds, to));
}

// Destroys the whole object, not just the AI component, so nothing may use the dinosaur
// afterwards.
void RemoveDinosaur(engine::World& world, DinosaurAI* dinosaur) {
  if (dinosaur) world.Destroy(&dinosaur->object());
}

}  // namespace game
