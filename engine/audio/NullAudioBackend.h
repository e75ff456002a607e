#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Runtime;

/// One call to Play, as the null backend saw it.
struct PlayRecord {
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  /// The run's real (unscaled) time when it started.
  double startTime = 0;
};

/// Plays nothing, but keeps every voice's time exactly from the run's unscaled clock (a clip of
/// 0.5 s at pitch 2 ends 0.25 s after it started) and records every play for tests. Used in
/// headless runs. Provides itself as the runtime's AudioBackend.
class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(Runtime& runtime);
  ~NullAudioBackend() override;

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  float Time(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  int playingCount() const override;

  const std::vector<PlayRecord>& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }

 private:
  struct Voice {
    std::string clip;
    double length = 0;
    VoiceParams params;
    // Clip position `position` at run time `since`; it moves at `params.pitch` from there.
    double since = 0;
    double position = 0;
    bool stopped = false;
  };

  double Now() const;
  double PositionOf(const Voice& v) const;
  bool Playing(const Voice& v) const;
  void Forget();

  Runtime& runtime_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<PlayRecord> plays_;
  VoiceId next_ = 1;
};

}  // namespace engine
