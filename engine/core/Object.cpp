/*
 * Runs object lifetime and activation: adding components, waking them, and carrying active-state
 * changes down the tree. A change goes from the flag setter through RefreshActive, which compares
 * the wanted with the stored state and starts Activate or Deactivate; those handle this object's
 * components and then call RefreshActive on its children. Hooks may alter the tree meanwhile, so
 * state is checked again after them.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string name)
    : world_(&world),
      name_(std::move(name)),
      instanceId_(world.nextInstanceId_++),
      transform_(*this) {
  ++world.objectCount_;
}

Object::~Object() {
  // Components first: they may still look at their children while they go.
  for (auto& c : components_) c->EndLifetime();
  components_.clear();
  children_.clear();
  --world_->objectCount_;
  EndLifetime();
}

Component* Object::AddComponent(std::unique_ptr<Component> component, std::uint8_t hooks) {
  if (!component) return nullptr;
  Component* c = component.get();
  c->object_ = this;
  c->kind_ = &world_->KindOf(typeid(*c));
  c->hooks_ = hooks;
  components_.push_back(std::move(component));
  // On an inactive object, Awake waits for the first Activate.
  if (activeInHierarchy_ && !destroyed_) {
    Ref<Component> alive(c);
    // Set before the call, so a hook that toggles this object cannot wake the component twice.
    c->awoken_ = true;
    world_->Guard(*c, "Awake", [c] { c->Awake(); });
    if (!alive) return nullptr;
    if (activeInHierarchy_ && c->WantsLive()) c->SetLive(true);
  }
  return c;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void Object::RefreshActive() {
  const bool should = activeSelf_ && !destroyed_ && (!parent_ || parent_->activeInHierarchy_);
  if (should == activeInHierarchy_) return;
  // Stored before the hooks run, so children and nested calls see the new state.
  activeInHierarchy_ = should;
  if (should)
    Activate();
  else
    Deactivate();
}

void Object::Activate() {
  // An index, not an iterator: a hook may add components and make the vector reallocate.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // A hook may turn this object off again; then the rest waits for the next activation.
    if (!activeInHierarchy_) return;
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      Ref<Component> alive(c);
      world_->Guard(*c, "Awake", [c] { c->Awake(); });
      if (!alive || !activeInHierarchy_) continue;
    }
    if (c->WantsLive()) c->SetLive(true);
  }
  std::vector<Ref<Object>> snapshot;
  snapshot.reserve(children_.size());
  for (auto& child : children_) snapshot.emplace_back(child.get());
  // Skips children that a hook destroyed or moved to another parent.
  for (auto& child : snapshot)
    if (child && child->parent_ == this) child->RefreshActive();
}

void Object::Deactivate() {
  Scheduler& routines = world_->runtime().routines();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->live_) c->SetLive(false);
    if (c->isBehaviour_) routines.StopAll(static_cast<Behaviour*>(c));
  }
  std::vector<Ref<Object>> snapshot;
  snapshot.reserve(children_.size());
  for (auto& child : children_) snapshot.emplace_back(child.get());
  for (auto& child : snapshot)
    if (child && child->parent_ == this) child->RefreshActive();
}

}  // namespace engine
