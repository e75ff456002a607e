#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class FieldVisitor;

/// Plays one clip on the runtime's AudioBackend. Many sources play at once; each Play starts
/// the clip again from the beginning. Every Play also goes to the trace as a `sound` event
/// named after the clip. Stops when disabled or destroyed.
class AudioSource : public Behaviour {
 public:
  // Content fields.
  /// Resource name of the clip (resources/Audios/NAME.wav), loaded on Awake.
  std::string clipName;
  bool playOnAwake = false;

  void Fields(FieldVisitor& v);

  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

  float volume() const { return volume_; }
  void SetVolume(float volume);
  /// 1: the clip's own speed; pitch changes speed and length alike.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  void Play();
  void Stop();
  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioBackend* Backend() const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  VoiceId voice_ = 0;
};

}  // namespace engine
