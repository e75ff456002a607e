#include "src/dinosaurs/HandBack.h"

#include "engine/physics/Rigidbody2D.h"

namespace game {

namespace {

/// Lives in the routine's frame: its destructor runs whether the routine ends or is stopped.
struct ControlBack {
  engine::Ref<T_RexControl> rex;
  RexAction action;
  bool finished = false;

  ~ControlBack() {
    T_RexControl* r = rex.get();
    if (finished || !r || !r->live()) return;
    if (r->ControlMode() == RexControlMode::PlayerControl || r->ActionState() != action) return;
    // The jump and the ski slide raise the gravity; the end of the routine lowers it again.
    if (engine::Rigidbody2D* body = r->body()) body->SetGravityScale(T_RexControl::kNormalGravity);
    r->ReturnControl();
  }
};

}  // namespace

engine::Routine HandBackWhenStopped(engine::Ref<T_RexControl> rex, RexAction action,
                                    engine::Routine inner) {
  ControlBack guard{rex, action};
  co_await std::move(inner);
  guard.finished = true;
}

}  // namespace game
