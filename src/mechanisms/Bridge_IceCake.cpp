/*
 * Drives a lift that a switch calls for and that the T-Rex rides. A press sends the T-Rex walking
 * to the lever; LeverRoutine raises the lift and arms the down and loop triggers. The down trigger
 * then starts LowerRoutine, which brings the lift back with its rider, while the loop trigger puts
 * an unridden lift back at once. moving_ marks both rides, and the colliders of the switch and the
 * triggers decide which step can come next.
 */
#include "src/mechanisms/Bridge_IceCake.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/DeckRide.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void Bridge_IceCake::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kBridgeEnd, Sound::kClickTouchCartoon, Sound::kGearsLoop})
    names.emplace_back(name);
}

void Bridge_IceCake::Fields(engine::FieldVisitor& v) {
  v("m_Switch", m_Switch);
  v("m_SwitchBar", m_SwitchBar);
  v("standPoint", standPoint);
  v("rex", rex);
  v("iceCake", iceCake);
  v("downTrigger", downTrigger);
  v("loopTrigger", loopTrigger);
  v("ropes", ropes);
  v("otherRope", otherRope);
}

namespace {
constexpr float kPopTime = 0.2f;
constexpr float kPopScale = 1.2f;
}  // namespace

void Bridge_IceCake::Start() {
  // The first tagged object that carries a T_RexControl wins; others with the tag but without that
  // component are passed over.
  for (engine::Object* o : world().FindObjectsWithTag(Tag::kPlayer))
    if (auto* found = o->GetComponent<T_RexControl>()) {
      rex = engine::Ref<T_RexControl>(found);
      break;
    }
  if (engine::Object* sw = m_Switch.get()) {
    const engine::Vec3 p = sw->transform().position();
    // The spot to walk to is worked out once, from where the switch is at the start, and replaces
    // any earlier value.
    standPoint = {p.x + kStandOffset.x, p.y + kStandOffset.y};
    engine::Ref<Bridge_IceCake> self(this);
    engine::UIEventListener::Get(*sw)->onPress += [self](engine::Object*, bool pressed) {
      if (Bridge_IceCake* cake = self.get()) cake->OnSwitchPress(pressed);
    };
  }
  if (engine::Object* down = downTrigger.get())
    Collider2DEvent::Get(*down)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& c) { OnDownEnter(c); });
  if (engine::Object* loop = loopTrigger.get()) {
    auto* relay = Collider2DEvent::Get(*loop);
    relay->Event_TriggerEnter2D.Add(this,
                                    [this](engine::Object&, engine::Collider2D& c) { OnLoop(c); });
    // Staying counts as well as entering, because OnLoop refuses while the lift is ridden: a T-Rex
    // already inside the trigger gets another try once that ends.
    relay->Event_TriggerStay2D.Add(this,
                                   [this](engine::Object&, engine::Collider2D& c) { OnLoop(c); });
  }
}

void Bridge_IceCake::OnSwitchPress(bool pressed) {
  T_RexControl* r = rex.get();
  // Releases are ignored, and so is a press while the T-Rex is not under the player's control.
  if (!pressed || !r || r->ControlMode() != RexControlMode::PlayerControl) return;
  PlaySound(Sound::kClickTouchCartoon);
  if (MgrTool* tool = App::Tool()) {
    tool->PopScale(m_Switch.get(), kPopTime, kPopScale);
    tool->PopScale(m_SwitchBar.get(), kPopTime, kPopScale);
  }
  // The switch goes dead during the walk, so a second press cannot start another. After a
  // completed ride up, it comes back through LowerRoutine or OnLoop.
  SetCollider(m_Switch.get(), false);
  // A walk that cannot get there gives up: the switch works again.
  engine::Ref<engine::Object> sw = m_Switch;
  r->WalkToSwitch(&object(), kLeverId, m_SwitchBar.get(), standPoint,
                  [sw] { SetCollider(sw.get(), true); });
}

// Raises the lift in timed steps that add up to 3.25 seconds of waiting (0.25 + 2 + 0.5 + 0.5).
// The component may be destroyed during any wait, so the local Ref is tested after each one before
// a member is touched.
engine::Routine Bridge_IceCake::LeverRoutine(std::optional<engine::Vec3>) {
  engine::Ref<Bridge_IceCake> self(this);
  moving_ = true;
  co_await engine::Wait(0.25f);
  if (!self) co_return;
  engine::Object* cake = iceCake.get();
  T_RexControl* r = rex.get();
  // As a child of the lift, the T-Rex is carried along by the tween.
  if (cake && r) r->transform().SetParent(&cake->transform(), true);
  // Heights are local to the lift's parent, with the bottom at zero, the position that
  // LowerRoutine and OnLoop return it to.
  if (cake) TweenLocalPosition(cake, kMoveTime, {0, kLiftHeight, 0}, engine::Ease::InOutQuad);
  PlaySound(Sound::kGearsLoop, true);
  co_await engine::Wait(2);
  if (!self) co_return;
  for (auto& rope : ropes)
    if (engine::Object* o = rope.get())
      TweenLocalScaleEased(o, 1, kRopeUp, engine::Ease::InOutQuad);
  if (engine::Object* o = otherRope.get()) o->SetActive(false);
  co_await engine::Wait(0.5f);
  if (!self) co_return;
  PlaySound(Sound::kBridgeEnd);
  StopSound(Sound::kGearsLoop);
  co_await engine::Wait(0.5f);
  if (!self) co_return;
  // Ridden() reports true while this is set, so it has to be cleared before the loop trigger can
  // have any effect.
  moving_ = false;
  SetCollider(downTrigger.get(), true);
  SetCollider(loopTrigger.get(), true);
  // The T-Rex is looked up again because it may have gone during the waits.
  if (T_RexControl* after = rex.get()) {
    SetRexDown(*after);
    after->GoIdle();
  }
}

void Bridge_IceCake::OnDownEnter(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  // Turned off before the routine starts, so that another entry cannot begin a second descent.
  SetCollider(downTrigger.get(), false);
  StartRoutine(LowerRoutine());
  if (engine::Object* bar = m_SwitchBar.get()) {
    if (auto* tween = bar->GetComponent<engine::TweenScale>()) tween->SetEnabled(true);
    bar->transform().SetLocalRotation(kRestAngle);
  }
}

// Brings the lift down, also with 3.25 seconds of waiting (0.25 + 2.5 + 0.5). Unlike on the way
// up, the ropes start together with the lift. The switch comes back only at the end, so the lift
// cannot be called during the descent.
engine::Routine Bridge_IceCake::LowerRoutine() {
  engine::Ref<Bridge_IceCake> self(this);
  moving_ = true;
  if (T_RexControl* r = rex.get()) r->LockControl();
  co_await engine::Wait(0.25f);
  if (!self) co_return;
  engine::Object* cake = iceCake.get();
  if (T_RexControl* r = rex.get(); r && cake) r->transform().SetParent(&cake->transform(), true);
  if (cake) TweenLocalPosition(cake, kMoveTime, {0, 0, 0}, engine::Ease::InOutQuad);
  PlaySound(Sound::kGearsLoop, true);
  for (auto& rope : ropes)
    if (engine::Object* o = rope.get())
      TweenLocalScaleEased(o, 1, kRopeDown, engine::Ease::InOutQuad);
  if (engine::Object* o = otherRope.get()) o->SetActive(true);
  co_await engine::Wait(2.5f);
  if (!self) co_return;
  PlaySound(Sound::kBridgeEnd);
  StopSound(Sound::kGearsLoop);
  co_await engine::Wait(0.5f);
  if (!self) co_return;
  moving_ = false;
  SetCollider(m_Switch.get(), true);
  if (T_RexControl* r = rex.get()) {
    SetRexDown(*r);
    r->GoIdle();
  }
}

// Tells whether resetting the lift would disturb a rider: it is moving, the T-Rex is its child, or
// solid colliders of the two touch. A missing lift or T-Rex counts as not ridden, unless a ride is
// under way.
bool Bridge_IceCake::Ridden() const {
  if (moving_) return true;
  const engine::Object* cake = iceCake.get();
  const T_RexControl* r = rex.get();
  if (!cake || !r) return false;
  if (r->transform().IsChildOf(cake->transform())) return true;
  // Standing on it: one of the T-Rex's colliders touches one of the lift's.
  for (engine::Collider2D* mine : r->object().GetComponentsInChildren<engine::Collider2D>())
    for (engine::Collider2D* lift : cake->GetComponentsInChildren<engine::Collider2D>())
      if (!mine->isTrigger() && !lift->isTrigger() && mine->IsTouching(*lift)) return true;
  return false;
}

// Puts the lift, ropes and lever back without animation, so that the switch can be used again
// after the T-Rex has come round without the lift.
void Bridge_IceCake::OnLoop(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  engine::Object* loop = loopTrigger.get();
  auto* loopCollider = loop ? loop->GetComponent<engine::Collider2D>() : nullptr;
  // Enter and stay events share this handler, so the enabled test stops a further event from
  // repeating the reset after the collider is turned off.
  if (!loopCollider || !loopCollider->enabled() || Ridden()) return;
  SetCollider(loop, false);
  SetCollider(downTrigger.get(), false);
  SetCollider(m_Switch.get(), true);
  if (engine::Object* cake = iceCake.get()) {
    // A position tween still running would overwrite the position set on the next line.
    if (auto* tween = cake->GetComponent<engine::TweenPosition>()) tween->SetEnabled(false);
    cake->transform().SetLocalPosition({0, 0, 0});
  }
  if (engine::Object* o = otherRope.get()) o->SetActive(true);
  for (auto& rope : ropes)
    if (engine::Object* o = rope.get()) o->transform().SetLocalScale(kRopeReset);
  if (engine::Object* bar = m_SwitchBar.get()) bar->transform().SetLocalRotation(kRestAngle);
}

}  // namespace game
