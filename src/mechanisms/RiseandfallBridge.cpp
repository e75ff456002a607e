/*
 * Moves a scissor lift's board between two heights while the player stays in one of two triggers.
 * Both triggers lead to one handler, which starts the board's tween and the T-Rex's ride together.
 * Update lays the bars out again each frame until the ride's end callback clears isLifting.
 */
#include "src/mechanisms/RiseandfallBridge.h"

#include "engine/physics/Collider2D.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/mechanisms/ScissorLayout.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/SoundNames.h"

namespace game {

void RiseandfallBridge::Fields(engine::FieldVisitor& v) {
  v("state", state);
  v("up_Trigger", up_Trigger);
  v("down_Trigger", down_Trigger);
  v("rex", rex);
  v("board", board);
  v("floor", floor);
  v("fNum", fNum);
  v("bar", bar);
  v("isLifting", isLifting);
}

void RiseandfallBridge::Start() {
  // Fits the bars to the board's starting height, since Update leaves them alone until a lift
  // begins.
  LayOut();
  if (engine::Object* up = up_Trigger.get())
    Collider2DEvent::Get(*up)->Event_TriggerStay2D.Add(
        this, [this](engine::Object&, engine::Collider2D& c) { OnStay(c, true); });
  if (engine::Object* down = down_Trigger.get())
    Collider2DEvent::Get(*down)->Event_TriggerStay2D.Add(
        this, [this](engine::Object&, engine::Collider2D& c) { OnStay(c, false); });
}

void RiseandfallBridge::Update() {
  if (isLifting) LayOut();
}

void RiseandfallBridge::LayOut() { LayOutScissor(board.get(), floor.get(), fNum, bar); }

void RiseandfallBridge::OnStay(engine::Collider2D& other, bool up) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  // Stay events repeat, but state flips as the move starts, so the same trigger's next event stops
  // here.
  if (state != (up ? LiftState::Down : LiftState::Up)) return;
  engine::Object* deck = board.get();
  // Checked before state changes, so a lift without a board stays as it was.
  if (!deck) return;
  state = up ? LiftState::Up : LiftState::Down;
  rex = engine::Ref<T_RexControl>(RexOfCollider(other));
  TweenLocalPosition(deck, kMoveTime, {0, up ? kRise : 0, 0});
  isLifting = true;
  PlayOneShot(Sound::kBridgeChange);
  engine::Ref<RiseandfallBridge> self(this);
  ride_.Begin(*this, *deck, rex.get(), kMoveTime, [self] {
    if (RiseandfallBridge* b = self.get()) {
      b->isLifting = false;
      // The last frame of the tween and the layout agree.
      b->LayOut();
    }
  });
}

}  // namespace game
