/*
 * Places a corner button, guards it against early or repeated taps, and runs its action. Start
 * positions the object, its collider and its face, hooks the click listener and arms the first
 * guard. OnClick passes only while busy_ is false, then invokes the bound event or asks the level
 * manager for the next scene.
 */
#include "src/level/AppUIButton.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/level/MgrLevel.h"
#include "src/relays/Detection.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void AppUIButton::Start() {
  Place();
  // The listener lives on the object, which may outlast this component.
  engine::Ref<AppUIButton> self(this);
  engine::UIEventListener::Get(object())->onClick += [self](engine::Object*) {
    if (AppUIButton* b = self.get()) b->OnClick();
  };
  // busy_ starts out true, so clicks in the first second are dropped without sound or shake.
  ClearBusyAfter(kStartGuard);
}

void AppUIButton::Place() {
  auto* collider = GetComponent<engine::Collider2D>();
  engine::Object* face = back.get();
  if (m_Side == ButtonSide::TopRight) {
    // The collider and the face take the same inset, here (-57, -57), so the touch area stays with
    // the picture.
    if (collider) collider->SetOffset({-kCornerInset, -kCornerInset});
    transform().SetLocalPosition({0, 0, 0});
    if (face) face->transform().SetLocalPosition({-kCornerInset, -kCornerInset, 0});
    Detection::IfWideScreen(runtime(), [this] {
      transform().SetLocalPosition({-kWideInset, 0, 0});
    });
  } else {
    if (collider) collider->SetOffset({kCornerInset, -kCornerInset});
    Detection::PlaceForWideScreen(object(), WideScreenSlot::Home);
    if (face) face->transform().SetLocalPosition({kCornerInset, -kCornerInset, 0});
  }
}

void AppUIButton::ClearBusyAfter(float delay) {
  MgrTool* tool = App::Tool();
  if (tool == nullptr) {
    busy_ = false;  // no timer service: an unusable button would be worse than no guard
    return;
  }
  engine::Ref<AppUIButton> self(this);
  tool->DelayCall(delay, [self] {
    if (AppUIButton* b = self.get()) b->busy_ = false;
  });
}

void AppUIButton::OnClick() {
  if (busy_) return;
  busy_ = true;
  // Must follow the assignment above: without a timer service this clears busy_ at once, and the
  // reverse order would leave it set for good.
  ClearBusyAfter(kClickGuard);
  if (MgrTool* tool = App::Tool(); tool && back) tool->ShakeNormal(back.get(), 0, true);
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kButtonPress, false, 1, 1);
  if (!m_Event.empty()) {
    m_Event.Invoke();
    return;
  }
  if (MgrLevel* level = App::Level())
    level->LoadScene(m_NextLevel, kLoadDelay, SceneLoadMode::LoadingCacheStreamFadeAsync);
}

}  // namespace game
