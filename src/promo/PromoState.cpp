#include "src/promo/PromoState.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "src/core/App.h"

namespace game {

PromoState& PromoState::Of(engine::Runtime& runtime) {
  engine::Object* holder = nullptr;
  if (App* app = App::Instance()) holder = &app->object();
  if (!holder) {
    // No root (a bare test world): a holder of its own keeps the state for the run.
    holder = runtime.world().Find("PromoState");
    if (!holder) holder = runtime.world().CreateObject("PromoState");
  }
  PromoState* state = holder->GetComponent<PromoState>();
  if (!state) state = holder->AddComponent<PromoState>();
  return *state;
}

}  // namespace game
