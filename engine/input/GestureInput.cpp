#include "engine/input/GestureInput.h"

namespace engine {

void GestureInput::OnEnable() {
  input_ = Input::Of(runtime());
  if (input_) listener_ = input_->onFinger.Add([this](const FingerEvent& e) { Hear(e); });
}

void GestureInput::OnDisable() {
  // The Input may have gone first (shutdown): only unhook from the one still provided.
  if (input_ && Input::Of(runtime()) == input_) input_->onFinger.Remove(listener_);
  input_ = nullptr;
}

void GestureInput::OnDestroy() { OnDisable(); }

void GestureInput::Hear(const FingerEvent& e) {
  if (!isActiveAndEnabled()) return;
  const Gesture g{e.id, e.position, e.phase == FingerPhase::Down};
  if (e.phase == FingerPhase::Down)
    world().Guard(*this, "onFingerDown", [&] { onFingerDown.Invoke(g); });
  else if (e.phase == FingerPhase::Up)
    world().Guard(*this, "onFingerUp", [&] { onFingerUp.Invoke(g); });
}

}  // namespace engine
