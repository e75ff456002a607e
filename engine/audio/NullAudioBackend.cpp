/*
 * Simulates playback by arithmetic on the runtime's unscaled clock. Each voice stores a clip
 * position and the time at which it held; progress, end and loop wrap are worked out from that
 * pair on demand, so nothing has to run per frame. Calls that change the speed or leave a loop
 * renew the pair first. Ended voices stay in the map until the next Play sweeps them out.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace engine {

NullAudioBackend::NullAudioBackend(Runtime& runtime) : runtime_(runtime) {
  runtime_.Provide<AudioBackend>(this);
}

NullAudioBackend::~NullAudioBackend() {
  // Another backend may have taken the slot since, and its registration must stay.
  if (runtime_.Get<AudioBackend>() == this) runtime_.Provide<AudioBackend>(nullptr);
}

double NullAudioBackend::Now() const { return runtime_.time.unscaledTime; }

// With position 0, since 10 and pitch 2, the time 10.25 gives 0.5. For a loop the result is not
// wrapped and keeps growing.
double NullAudioBackend::PositionOf(const Voice& v) const {
  return v.position + (Now() - v.since) * v.params.pitch;
}

bool NullAudioBackend::Playing(const Voice& v) const {
  if (v.stopped) return false;
  return v.params.loop ? v.length > 0 : PositionOf(v) < v.length;
}

void NullAudioBackend::Forget() {
  std::erase_if(voices_, [this](const auto& entry) { return !Playing(entry.second); });
}

VoiceId NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip,
                               const VoiceParams& params) {
  if (!clip) return 0;
  Forget();
  const VoiceId id = next_++;
  Voice v;
  v.clip = clip->name();
  v.length = static_cast<double>(clip->frames()) / clip->sampleRate();
  v.params = params;
  // At pitch 0 a voice stands still; a negative pitch would move it away from its end. The play
  // record keeps the pitch as requested.
  v.params.pitch = std::max(params.pitch, 0.0f);
  v.since = Now();
  voices_[id] = v;
  plays_.push_back({clip->name(), params.volume, params.pitch, params.loop, v.since});
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.stopped = true;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Playing(it->second);
}

float NullAudioBackend::Time(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Playing(it->second)) return 0;
  const Voice& v = it->second;
  const double p = PositionOf(v);
  return static_cast<float>(v.params.loop ? std::fmod(p, v.length) : p);
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.params.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  // Must come before the next two lines: PositionOf still needs the old start time and pitch.
  v.position = PositionOf(v);
  v.since = Now();
  v.params.pitch = std::max(pitch, 0.0f);
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  // Leaving a loop keeps the place in the current pass.
  if (v.params.loop && !loop && v.length > 0) {
    // In a 1 s clip, 2.3 becomes 0.3; unwrapped, the voice would count as ended at once.
    v.position = std::fmod(PositionOf(v), v.length);
    v.since = Now();
  }
  v.params.loop = loop;
}

int NullAudioBackend::playingCount() const {
  int n = 0;
  for (const auto& [id, v] : voices_)
    if (Playing(v)) ++n;
  return n;
}

}  // namespace engine
