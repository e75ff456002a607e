#pragma once

#include "engine/core/Component.h"
#include "engine/input/EventList.h"
#include "engine/input/Input.h"

namespace engine {

struct Gesture {
  int fingerId = 0;
  /// Screen pixels, origin bottom-left.
  Vec2 screenPosition;
  bool down = true;
};

/// The touch gesture recogniser: reports every finger going down and up to its subscribers.
/// Switched off (`enabled` false) it reports nothing. Game code finds it by type.
class GestureInput : public Behaviour {
 public:
  EventList<const Gesture&> onFingerDown;
  EventList<const Gesture&> onFingerUp;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Hear(const FingerEvent& e);

  Input* input_ = nullptr;
  EventList<const FingerEvent&>::Id listener_ = 0;
};

}  // namespace engine
