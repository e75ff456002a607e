/*
 * Plays the splash as one routine on a fixed timeline: five sounds parted by waits, the slide of
 * the mark, then the request for the logo scene. The waits add up to 4.1 s, the same sum
 * kSequenceSeconds spells out, so a wait changed here must be changed there too.
 */
#include "src/core/SplashScreen.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Tweeners.h"
#include "src/core/App.h"
#include "src/core/SceneNames.h"
#include "src/core/ScreenSounds.h"
#include "src/level/MgrLevel.h"
#include "src/services/SoundNames.h"

namespace game {

void SplashScreen::Start() { StartRoutine(Sequence()); }

engine::Routine SplashScreen::Sequence() {
  PlayScreenSound(Sound::kBrackwynIdea);
  co_await engine::Wait(0.7f);
  PlayScreenSound(Sound::kBrackwynAha);
  co_await engine::Wait(0.6f);
  PlayScreenSound(Sound::kBrackwynWater);
  co_await engine::Wait(0.5f);
  PlayScreenSound(Sound::kBrackwynNewBrand);
  co_await engine::Wait(1.5f);
  PlayScreenSound(Sound::kBrackwynEnd);
  co_await engine::Wait(0.3f);
  if (engine::Object* logo = m_Logo.get()) {
    const engine::Vec3 from = logo->transform().localPosition();
    // The slide takes 0.5 s, as long as the wait after it: a mark at y 100 ends at 85 when the
    // scene change is asked for.
    auto* tween = engine::TweenPosition::Begin(*logo, 0.5f, {from.x, from.y - 15, from.z});
    tween->ignoreTimeScale = false;
  }
  co_await engine::Wait(0.5f);
  if (MgrLevel* level = App::Level())
    level->LoadScene(SceneName::kLogo, 0.1f, SceneLoadMode::StreamAsync);
}

}  // namespace game
