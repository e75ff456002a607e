/*
 * Lets animation clips play and stop sounds through the game's shared audio service. Waking
 * registers the operations by name, and a clip event then calls one of them on the component. The
 * visibility variants test the sprite renderer first and then hand over to the plain ones. Without
 * an audio service, the calls do nothing.
 */
#include "src/services/AE_Audio.h"

#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/NamedOperations.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace game {

namespace {

// The one operation only this component offers tells whether the set is registered already.
constexpr const char* kMarkerOperation = AE_Audio::kSeveralSoundsOperation;

/// The parts between single spaces, as the clips write them; empty parts stay (and then name
/// no sound), so "a  b" offers three choices.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
  // For "a  b" the parts are "a", "" and "b". Text without a space comes back whole, and empty
  // text gives one empty part, so the list is never empty.
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto space = text.find(' ', start);
    // On the last part, npos as the length takes everything that remains.
    parts.push_back(text.substr(start, space == std::string::npos ? space : space - start));
    if (space == std::string::npos) return parts;
    start = space + 1;
  }
}

}  // namespace

void AE_Audio::RegisterOperations(engine::NamedOperations& operations) {
  // Every AE_Audio that wakes gets here, so this check keeps the set from being registered again.
  if (operations.Has(kMarkerOperation)) return;
  operations.Register<AE_Audio>("PlaySound", &AE_Audio::PlaySound);
  operations.Register<AE_Audio>("PlaySoundOnce", &AE_Audio::PlaySoundOnce);
  operations.Register<AE_Audio>("PlaySoundIfVisible", &AE_Audio::PlaySoundIfVisible);
  operations.Register<AE_Audio>("PlaySoundOnceIfVisible", &AE_Audio::PlaySoundOnceIfVisible);
  operations.Register<AE_Audio>("StopSound", &AE_Audio::StopSound);
  operations.Register<AE_Audio>("PlaySoundLoop", &AE_Audio::PlaySoundLoop);
  operations.Register<AE_Audio>(kMarkerOperation, &AE_Audio::PlayRandomSoundOnceIfVisible);
}

void AE_Audio::Awake() {
  if (auto* animation = runtime().Get<engine::AnimationSystem>())
    RegisterOperations(animation->operations());
}

void AE_Audio::Start() { sprite_ = GetComponent<engine::SpriteRenderer>(); }

// Start caches the renderer; until then each call looks it up afresh, so an early event is not
// mistaken for an unseen sprite.
bool AE_Audio::visible() const {
  // Events may come before Start; look the renderer up then.
  engine::SpriteRenderer* sprite =
      started() ? sprite_.get() : GetComponent<engine::SpriteRenderer>();
  return sprite && sprite->isVisible();
}

void AE_Audio::PlaySound(const std::string& name) {
  if (MgrAudio* audio = App::Audio()) audio->Play(name, false, 1, 1);
}

void AE_Audio::PlaySoundOnce(const std::string& name) {
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(name, 1, 1);
}

void AE_Audio::PlaySoundIfVisible(const std::string& name) {
  if (visible()) PlaySound(name);
}

void AE_Audio::PlaySoundOnceIfVisible(const std::string& name) {
  if (visible()) PlaySoundOnce(name);
}

// The component keeps no handle to what it started, so stopping goes by name alone.
void AE_Audio::StopSound(const std::string& name) {
  if (MgrAudio* audio = App::Audio()) audio->Stop(name);
}

// Nothing in this component ends the loop by itself, even when the sprite leaves the screen; a
// clip that starts one needs a StopSound event with the same name.
void AE_Audio::PlaySoundLoop(const std::string& name) {
  if (MgrAudio* audio = App::Audio()) audio->Play(name, true, 1, 1);
}

void AE_Audio::PlayRandomSoundOnceIfVisible(const std::string& names) {
  if (!visible()) return;
  const std::vector<std::string> parts = SplitAtSpaces(names);
  // Never negative, as there is at least one part. Repeating a name makes it likelier: "a a b"
  // holds "a" in two of three places.
  const int last = static_cast<int>(parts.size()) - 1;
  PlaySoundOnce(parts[static_cast<std::size_t>(random().Range(0, last))]);
}

}  // namespace game
