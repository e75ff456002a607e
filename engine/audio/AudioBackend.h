#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

/// A sound being played by a backend; 0 is none.
using VoiceId = std::uint32_t;

struct VoiceParams {
  float volume = 1;
  /// 1 is the clip's own speed; 2 plays it twice as fast and an octave higher.
  float pitch = 1;
  bool loop = false;
};

/// Where sounds are mixed: OpenAL Soft for real runs, the recording null backend for headless
/// runs and tests. One per runtime, provided as `runtime.Get<AudioBackend>()`. Voices end by
/// themselves when a clip that does not loop has played through.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Starts the clip from its beginning; 0 when it cannot be played.
  virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Seconds into the clip (wrapped for loops); 0 for a voice that ended.
  virtual float Time(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual int playingCount() const = 0;

  /// Takes the clip into the backend's own memory ahead of its first play. A backend that keeps
  /// its own copy (OpenAL's buffer) frees the clip's samples then, so the sound is held once;
  /// the copy goes when the clip does. Nothing for a backend that needs no copy.
  virtual void Upload(const std::shared_ptr<const AudioClip>& clip) { (void)clip; }
  /// Bytes of sound the backend holds in copies of its own.
  virtual std::size_t bytesHeld() const { return 0; }
};

}  // namespace engine
