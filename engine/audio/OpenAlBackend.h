#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Runtime.h"

namespace engine {

struct OpenAlOptions {
  /// Render offline into buffers the caller asks for (ALC_SOFT_loopback) instead of a device:
  /// deterministic, needs no sound card. Stereo float samples.
  bool loopback = false;
  int sampleRate = 44100;
};

/// Real mixing over OpenAL Soft: per-source pitch and volume, many sources at once (as many
/// as the library gives, 256 by default). Each play gets its own source, reclaimed once a
/// frame after it stops. Clips are uploaded once (their own samples freed then: the buffer is
/// the sound) and shared while anything holds them; a buffer goes once its clip has gone.
/// Provides itself as the runtime's AudioBackend. Without a device it logs one error and
/// plays nothing.
class OpenAlBackend : public AudioBackend {
 public:
  explicit OpenAlBackend(Runtime& runtime, OpenAlOptions options = {});
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  bool ok() const;

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  float Time(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  int playingCount() const override;
  void Upload(const std::shared_ptr<const AudioClip>& clip) override;
  std::size_t bytesHeld() const override;

  /// Loopback only: mixes the next `stereo.size() / 2` frames into `stereo` (left, right, ...).
  bool Render(std::span<float> stereo);
  /// Frees the sources of voices that stopped, and the buffers of clips that have gone; runs
  /// once a frame.
  void Reap();

 private:
  struct Device;
  std::unique_ptr<Device> device_;
  Runtime& runtime_;
  Runtime::SystemId system_ = 0;
};

}  // namespace engine
