/*
 * Plays the timed intro and moves on to the title scene, by itself or on a skip. Sequence is a
 * routine that shows the pictures and sounds in turn, while a Render-phase system calls CheckSkip
 * beside it. The two meet in `skipAllowed_` and `skipped_`, and a skip stops the routine before
 * asking for the scene itself.
 */
#include "src/core/Logo.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Tweeners.h"
#include "src/core/App.h"
#include "src/core/SceneNames.h"
#include "src/core/ScreenSounds.h"
#include "src/level/MgrLevel.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

namespace {
constexpr const char* kFootsteps = "Footsteps";
constexpr float kStepInterval = 0.5f;

/// Whether a finger or a key went down in this frame.
bool AnyPressThisFrame(engine::Runtime& runtime) {
  engine::Input* input = engine::Input::Of(runtime);
  if (!input) return false;
  // Of the keys only the back key counts; a finger held since an earlier frame does not.
  if (input->GetBackKeyDown()) return true;
  for (const engine::FingerEvent& e : input->events())
    if (e.phase == engine::FingerPhase::Down) return true;
  return false;
}
}  // namespace

void Logo::OnEnable() {
  // The skip is tested where the overlay is drawn: after this frame's input, routines and
  // animation, so a tap is seen in the frame it lands in.
  if (!overlayPass_)
    overlayPass_ = runtime().AddSystem(engine::Phase::Render, [this] { CheckSkip(); });
}

void Logo::OnDisable() {
  // The system holds a raw `this`, so it must not outlast the component; 0 means none is
  // registered.
  if (overlayPass_) runtime().RemoveSystem(overlayPass_);
  overlayPass_ = 0;
}

void Logo::Start() { sequence_ = StartRoutine(Sequence()); }

engine::Routine Logo::Sequence() {
  // The waits up to the skip point add up to 4.6 s and must stay in step with `kSkipPoint`, which
  // repeats them by hand.
  co_await engine::Wait(0.5f);
  if (m_Logo_1) m_Logo_1->SetActive(true);
  PlayScreenSound(Sound::kBrackwynIdea);
  co_await engine::Wait(0.7f);
  PlayScreenSound(Sound::kBrackwynAha);
  co_await engine::Wait(0.4f);
  PlayScreenSound(Sound::kBrackwynWater);
  co_await engine::Wait(0.5f);
  PlayScreenSound(Sound::kBrackwynNewBrand);
  co_await engine::Wait(1.3f);
  PlayScreenSound(Sound::kBrackwynEnd);
  co_await engine::Wait(0.2f);
  if (m_Logo_1) engine::TweenPosition::Begin(*m_Logo_1, 0.5f, {0, -12, 0})->ignoreTimeScale = false;
  co_await engine::Wait(0.5f);
  if (m_Logo_2) m_Logo_2->SetActive(true);
  // The first step comes 0.9 s from now, at 5.0 s, then one every half second until the stop at
  // 7.1 s.
  StartFootsteps(0.9f);
  co_await engine::Wait(0.5f);
  skipped_ = false;
  skipAllowed_ = true;
  co_await engine::Wait(2.5f);
  StopFootsteps();
  co_await engine::Wait(1.35f);
  PlayScreenSound(Sound::kTyrannosaurusRoar2, 0.9f);
  StartFootsteps(2.5f);
  co_await engine::Wait(4.5f);
  StopFootsteps();
  if (MgrLevel* level = App::Level())
    level->LoadScene(SceneName::kTitle, 0, SceneLoadMode::StreamAsync);
}

void Logo::StartFootsteps(float first) {
  InvokeRepeating(kFootsteps, first, kStepInterval, [] {
    if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kDinoSteps1, 1, 1);
  });
}

void Logo::StopFootsteps() { CancelInvoke(kFootsteps); }

void Logo::CheckSkip() {
  if (!skipAllowed_ || skipped_ || !AnyPressThisFrame(runtime())) return;
  skipped_ = true;
  // Left running, the routine would ask for the title a second time. The footsteps repeat apart
  // from it and need their own stop.
  StopRoutine(sequence_);
  StopFootsteps();
  if (MgrLevel* level = App::Level())
    level->LoadScene(SceneName::kTitle, 0, SceneLoadMode::StreamFadeAsync);
}

}  // namespace game
