/*
 * Opens a two-winged gate that blocks the way, with no dinosaur to free. Release pans the camera
 * to the gate, removes the barrier, swings the wings and pans back. Since it does not end in
 * SeeFriendsOff like a dinosaur cage, it restores camera following and player control itself.
 */
#include "src/mechanisms/Cage_Orange.h"

#include "engine/core/Object.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/services/CageSounds.h"

namespace game {

using engine::Wait;

void Cage_Orange::Fields(engine::FieldVisitor& v) {
  LeverFields(v);
  v("m_LeftDoor", m_LeftDoor);
  v("m_RightDoor", m_RightDoor);
  v("m_Collder", m_Collder);
  v("cameraMoveDis", cameraMoveDis);
}

std::string Cage_Orange::MissingContent() const {
  if (!m_LeftDoor || !m_RightDoor) return "a door wing (m_LeftDoor, m_RightDoor)";
  if (!m_Collder) return "the barrier (m_Collder)";
  return {};
}

engine::Routine Cage_Orange::Release(engine::Vec3 c) {
  const engine::Ref<engine::Behaviour> self(this);
  const engine::Ref<T_RexControl> r = stage_.rex;
  stage_.Follow(false);
  stage_.CameraTo(c + engine::Vec3{cameraMoveDis, 0, 0}, 1);
  co_await Wait(1.2f);
  if (CageGone(self, r)) co_return;
  if (engine::Object* barrier = m_Collder.get()) barrier->SetActive(false);
  PlaySound(Sound::kMetalDoorOpen2, false, 1, 4);
  TweenLocalRotation(m_LeftDoor.get(), 0.6f, -170);
  TweenLocalRotation(m_RightDoor.get(), 0.6f, -10);
  // The wings need 0.6 s, so they are fully open before the camera leaves.
  co_await Wait(1);
  if (CageGone(self, r)) co_return;
  stage_.CameraTo(c, 1);
  co_await Wait(1);
  if (CageGone(self, r)) co_return;
  stage_.Follow(true);
  // Control returns after the camera is back, so the player never steers a T-Rex that is out of
  // view.
  if (T_RexControl* rx = r.get()) {
    rx->SetControlMode(RexControlMode::PlayerControl);
    rx->GoIdle();
  }
}

}  // namespace game
