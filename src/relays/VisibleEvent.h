#pragma once

#include "engine/core/Component.h"
#include "src/relays/Multicast.h"

namespace game {

/// Forwards a renderer's became-visible and became-invisible callbacks to subscribers.
class VisibleEvent : public engine::Behaviour {
 public:
  static VisibleEvent* Get(engine::Object& object);

  Multicast<> Event_BecameVisible;
  Multicast<> Event_BecameInvisible;

  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 private:
  /// Once the game is quitting, visibility changes of the teardown reach nobody.
  bool Quitting();
};

}  // namespace game
