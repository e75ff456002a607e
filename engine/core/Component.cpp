/*
 * Gives components their shortcuts to the world and runtime, and turns state changes into hook
 * calls. WantsLive works out what the state should be; SetLive acts only when that differs from
 * live_. Behaviours add their own switch to the test and hand routines and delayed calls to the
 * runtime's scheduler, with themselves as owner. The shortcuts go through object_, so they need a
 * component already attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
Runtime& Component::runtime() const { return object_->world().runtime(); }
Time& Component::time() const { return runtime().time; }
Random& Component::random() const { return runtime().random; }
Log& Component::log() const { return runtime().log; }

bool Component::WantsLive() const { return object_->activeInHierarchy() && !destroyed_; }

void Component::SetLive(bool live) {
  if (live_ == live) return;
  // Set before the hook runs, so a hook that leads back here with the same value returns at the
  // check above instead of running twice.
  live_ = live;
  World& w = world();
  // The world hears of the change before the hook does. The cast holds because only Behaviour's
  // constructor sets isBehaviour_.
  if (isBehaviour_) w.OnBehaviourLive(static_cast<Behaviour&>(*this), live);
  if (live)
    w.Guard(*this, "OnEnable", [this] { OnEnable(); });
  else
    w.Guard(*this, "OnDisable", [this] { OnDisable(); });
}

Behaviour::Behaviour() { isBehaviour_ = true; }

Behaviour::~Behaviour() {
  // The world stops these before it deletes a behaviour; this only guards direct deletion.
  if (object_ && hasRoutinesOrInvokes()) {
    // The scheduler is reached through object_, so the object and its world must still exist here.
    Scheduler& s = runtime().routines();
    s.StopAll(this);
    s.CancelInvokes(this);
  }
}

std::string Behaviour::RoutineRunnerName() const {
  return object_ ? object_->name() : std::string();
}

bool Behaviour::WantsLive() const { return enabled_ && Component::WantsLive(); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake only the flag is stored. Enabling a behaviour on an inactive object changes
  // nothing yet: WantsLive gives false, live_ is already false, and SetLive returns.
  if (awoken_ && !destroyed_) SetLive(WantsLive());
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!routine.valid()) return {};
  // Only the object's activity is tested, so a disabled behaviour on an active object can still
  // start a routine.
  if (!object_->activeInHierarchy()) {
    log().Warning("Routine not started: \"" + object_->name() + "\" is inactive");
    return {};
  }
  return runtime().routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) { runtime().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { runtime().routines().StopAll(this); }

void Behaviour::Invoke(std::string name, float delay, std::function<void()> fn) {
  // Interval 0 and false make it a single call; InvokeRepeating passes its interval and true.
  runtime().routines().AddInvoke(this, std::move(name), delay, 0, false, std::move(fn));
}

void Behaviour::InvokeRepeating(std::string name, float first, float interval,
                                std::function<void()> fn) {
  runtime().routines().AddInvoke(this, std::move(name), first, interval, true, std::move(fn));
}

void Behaviour::CancelInvoke() { runtime().routines().CancelInvokes(this); }
// Cancels only this behaviour's calls of that name; the overload without a name cancels them all.
void Behaviour::CancelInvoke(const std::string& name) {
  runtime().routines().CancelInvokes(this, &name);
}
bool Behaviour::IsInvoking() const { return runtime().routines().IsInvoking(this); }
bool Behaviour::IsInvoking(const std::string& name) const {
  return runtime().routines().IsInvoking(this, &name);
}

}  // namespace engine
