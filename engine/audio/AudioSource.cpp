/*
 * A component that turns a clip and its settings into at most one backend voice. Awake resolves
 * the clip by name, Play starts a voice from the stored settings, and the setters change both the
 * stored value and a current voice. The backend is looked up on each use, and without one playing
 * does nothing but write the trace.
 */
#include "engine/audio/AudioSource.h"

#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

namespace {

/// The float as its shortest decimal, so the trace reads 0.9 rather than 0.8999999761581421.
double Tidy(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
  return std::strtod(text, nullptr);
}

}  // namespace

void AudioSource::Fields(FieldVisitor& v) {
  v("clip", clipName);
  v("volume", volume_);
  v("pitch", pitch_);
  v("loop", loop_);
  v("playOnAwake", playOnAwake);
}

AudioBackend* AudioSource::Backend() const { return runtime().Get<AudioBackend>(); }

void AudioSource::Awake() {
  // A clip set before Awake takes precedence over clipName.
  if (!clip_ && !clipName.empty()) {
    if (auto* library = runtime().Get<AudioLibrary>()) clip_ = library->Get(clipName);
    if (!clip_)
      log().Warning("AudioSource on \"" + object().name() + "\": no sound \"" + clipName + "\"");
  }
  if (playOnAwake && enabled()) Play();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // The old voice belongs to the old clip, so it ends here; the new clip waits for Play.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  if (auto* b = Backend(); b && voice_) b->SetVolume(voice_, volume);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (auto* b = Backend(); b && voice_) b->SetPitch(voice_, pitch);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (auto* b = Backend(); b && voice_) b->SetLoop(voice_, loop);
}

void AudioSource::Play() {
  if (!clip_) return;
  // Without this the earlier voice would play on with its id lost, and nothing here could stop it.
  Stop();
  // Traced before the backend is looked up, so the event appears even if no voice starts.
  runtime().trace.Sound(clip_->name(), Tidy(volume_), Tidy(pitch_), loop_);
  if (auto* b = Backend()) voice_ = b->Play(clip_, {volume_, pitch_, loop_});
}

void AudioSource::Stop() {
  if (!voice_) return;
  if (auto* b = Backend()) b->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  auto* b = Backend();
  // voice_ keeps its id after a clip has played through, so only the backend can tell whether it
  // still sounds.
  return b && voice_ && b->IsPlaying(voice_);
}

float AudioSource::time() const {
  auto* b = Backend();
  return b && voice_ ? b->Time(voice_) : 0;
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
