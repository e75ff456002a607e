/*
 * Breaks a wooden cage apart as a rolling stone passes through it, and frees the dinosaur when the
 * stone arrives. Start hooks five trigger zones, all filtered by IsStone: four break planks
 * through DoorHit or WallHit, and the fifth calls StoneArrived. Arrival starts two routines side
 * by side: SpinRoutine on the cage settles the stone, and ReleaseRoutine on the T-Rex runs the
 * camera and the farewell. Each zone is switched off when first hit, so its effect happens once.
 */
#include "src/mechanisms/Cage_Wood.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/LeverCage.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/CageSounds.h"
#include "src/services/SoundNames.h"

namespace game {

using engine::Wait;

void Cage_Wood::Fields(engine::FieldVisitor& v) {
  v("m_Trigger", m_Trigger);
  v("stone", stone);
  v("rex", rex);
  v("cameraObject", cameraObject);
  v("cameraPanDistance", cameraPanDistance);
  v("_dinosaurAI", _dinosaurAI);
  v("cageDoor_1", cageDoor_1);
  v("cageDoor_2", cageDoor_2);
  v("door_1", door_1);
  v("door_2", door_2);
  v("cageWood_1", cageWood_1);
  v("cageWood_2", cageWood_2);
  v("wood_1", wood_1);
  v("wood_2", wood_2);
}

std::string Cage_Wood::MissingContent() const {
  if (!m_Trigger) return "the arrival zone (m_Trigger)";
  if (!stone) return "the stone (stone)";
  if (!_dinosaurAI) return "the dinosaur (_dinosaurAI)";
  if (!cageDoor_1 || !cageDoor_2 || !cageWood_1 || !cageWood_2)
    return "a plank zone (cageDoor_1, cageDoor_2, cageWood_1, cageWood_2)";
  const std::pair<const char*, const std::vector<engine::Ref<engine::Object>>*> lists[] = {
      {"door_1", &door_1}, {"door_2", &door_2}, {"wood_1", &wood_1}, {"wood_2", &wood_2}};
  for (const auto& [name, list] : lists) {
    std::size_t present = 0;
    for (const auto& plank : *list) present += plank ? 1 : 0;
    // Each list needs at least two planks and no empty slot, because the hit handlers read entries
    // 0 and 1 without checking the size.
    if (present < kPlanks || present < list->size())
      return std::string("planks: ") + name + " needs " + std::to_string(kPlanks) + ", has " +
             std::to_string(present);
  }
  return {};
}

void Cage_Wood::Start() {
  // The stage starts from the scene's references, and what Find leaves there is copied back so
  // that both hold the same T-Rex and camera.
  stage_.rex = rex;
  stage_.camera = cameraObject;
  stage_.Find(*this);
  rex = stage_.rex;
  cameraObject = stage_.camera;
  if (const std::string missing = MissingContent(); !missing.empty()) {
    // The stone still rolls and the level still plays; only this cage stays shut.
    log().Error("Cage_Wood: \"" + object().name() + "\" is missing " + missing +
                "; it stays closed");
    return;
  }
  // Handlers are added only past this point, so they can rely on the zones and plank lists being
  // filled.
  usable_ = true;
  Collider2DEvent::Get(*m_Trigger)
      ->Event_TriggerEnter2D.Add(this, [this](engine::Object&, engine::Collider2D& other) {
        if (IsStone(other)) StoneArrived();
      });
  Collider2DEvent::Get(*cageDoor_1)
      ->Event_TriggerEnter2D.Add(this, [this](engine::Object&, engine::Collider2D& other) {
        if (IsStone(other)) DoorHit(cageDoor_1.get(), door_1);
      });
  Collider2DEvent::Get(*cageDoor_2)
      ->Event_TriggerEnter2D.Add(this, [this](engine::Object&, engine::Collider2D& other) {
        if (IsStone(other)) DoorHit(cageDoor_2.get(), door_2);
      });
  Collider2DEvent::Get(*cageWood_1)
      ->Event_TriggerEnter2D.Add(this, [this](engine::Object&, engine::Collider2D& other) {
        // Here plank 0 flies and plank 1 leans to -24 degrees. The second wall swaps the roles,
        // with plank 1 flying under the opposite spin and plank 0 leaning to 14.
        if (IsStone(other)) WallHit(cageWood_1.get(), wood_1[0].get(), wood_1[1].get(), 2, 4, -24);
      });
  Collider2DEvent::Get(*cageWood_2)
      ->Event_TriggerEnter2D.Add(this, [this](engine::Object&, engine::Collider2D& other) {
        if (IsStone(other)) WallHit(cageWood_2.get(), wood_2[1].get(), wood_2[0].get(), -4, -2, 14);
      });
}

bool Cage_Wood::IsStone(const engine::Collider2D& other) const {
  const engine::Object* s = stone.get();
  if (!s) return false;
  const engine::Object& o = other.object();
  // The stone's collider may sit on a child of the stone's body.
  return &o == s || o.transform().IsChildOf(s->transform());
}

void Cage_Wood::StoneArrived() {
  // The stone may enter with more than one collider, and a second arrival would start both
  // routines again.
  if (arrived_) return;
  arrived_ = true;
  SetCollider(m_Trigger.get(), false);
  if (T_RexControl* r = rex.get()) {
    r->LockControl();
    r->SetMoveKind(RexMoveKind::Run);
    SetCollider(r->playerHand.get(), false);
  }
  StopSound(Sound::kRollingStoneLoop);
  StartRoutine(SpinRoutine());
  // The release takes the T-Rex's control: it runs on the T-Rex so that it always gives it back.
  if (T_RexControl* r = rex.get()) r->StartRoutine(ReleaseRoutine());
}

engine::Routine Cage_Wood::SpinRoutine() {
  engine::Rigidbody2D* body = BodyOf(stone.get());
  // The body is held by Ref because it may be destroyed during the waits, and each use tests it
  // again.
  const engine::Ref<engine::Rigidbody2D> b(body);
  if (b) b->SetDrag(0);
  // The torque is applied in 19 pushes 0.1 s apart, so the stone spins for about 1.9 s without
  // drag before the drag of 5 slows it.
  for (int i = 0; i < kSpinTurns; ++i) {
    if (b) b->AddTorque(-400);
    co_await Wait(0.1f);
  }
  if (b) b->SetDrag(5);
  if (engine::Object* s = stone.get()) {
    // With the tag and layer changed only after the spin, the stone keeps its former collision
    // rules while it is still turning.
    s->SetTag(Tag::kUntagged);
    s->SetLayer(kStoneLayer);
  }
}

engine::Routine Cage_Wood::ReleaseRoutine() {
  // This routine runs on the T-Rex and can outlast the cage, so the cage is checked after each
  // wait before its members are used.
  const engine::Ref<engine::Behaviour> self(this);
  const engine::Ref<T_RexControl> r = stage_.rex;
  const engine::Vec3 c = stage_.CameraPosition();
  stage_.Follow(false);
  stage_.CameraTo(c + engine::Vec3{cameraPanDistance, 0, 0}, 1.5f);
  // Three seconds cover both the 1.5 s pan and the roughly 1.9 s spin, so the dinosaur cheers once
  // the stone has been released.
  co_await Wait(3);
  if (CageGone(self, r)) co_return;
  if (DinosaurAI* d = _dinosaurAI.get()) d->Rejoice(true);
  co_await Wait(2.5f);
  if (CageGone(self, r)) co_return;
  std::vector<engine::Ref<DinosaurAI>> friends{_dinosaurAI};
  co_await SeeFriendsOff(self, stage_, c, std::move(friends));
}

void Cage_Wood::Crash() { PlayOneShot(Sound::kWoodCrash[random().Range(0, 1)]); }

void Cage_Wood::Fling(engine::Object* plank) {
  // A broken plank is debris: it must not stop the stone or the T-Rex behind it.
  stage_.LetRexThrough(plank);
  // Collisions are ignored pair by pair, so a plank with two colliders and a stone with three need
  // six calls. This comes before the plank turns dynamic, so it never pushes against the stone.
  if (plank && stone)
    for (engine::Collider2D* mine : plank->GetComponentsInChildren<engine::Collider2D>(true))
      for (engine::Collider2D* theirs : stone->GetComponentsInChildren<engine::Collider2D>(true))
        engine::Physics2D::IgnoreCollision(*mine, *theirs);
  if (engine::Rigidbody2D* b = MakeDynamic(plank))
    b->AddForce({10.0f * static_cast<float>(random().Range(10, 19)), 100});
}

void Cage_Wood::DoorHit(engine::Object* zone, std::vector<engine::Ref<engine::Object>>& planks) {
  SetCollider(zone, false);
  Crash();
  for (const auto& plank : planks) {
    Fling(plank.get());
    // The two planks get opposite spins, 100 to 200 for the first and -200 to -100 for the second,
    // so they tumble apart.
    if (engine::Rigidbody2D* b = BodyOf(planks[0].get()))
      b->AddTorque(50 * random().Range(2.0f, 4.0f));
    if (engine::Rigidbody2D* b = BodyOf(planks[1].get()))
      b->AddTorque(50 * random().Range(-4.0f, -2.0f));
  }
}

void Cage_Wood::WallHit(engine::Object* zone, engine::Object* flying, engine::Object* leaning,
                        float torqueMin, float torqueMax, float lean) {
  SetCollider(zone, false);
  Crash();
  // Only this plank becomes debris. The leaning one gets no physics push and just tilts to a fixed
  // angle in 0.2 s.
  Fling(flying);
  if (engine::Rigidbody2D* b = BodyOf(flying))
    b->AddTorque(50 * random().Range(torqueMin, torqueMax));
  TweenLocalRotation(leaning, 0.2f, lean);
}

}  // namespace game
