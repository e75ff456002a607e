#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLibrary.h"

namespace engine {

class Runtime;

struct MediaSetup {
  /// build/data/resources: Skeletons/, Animators/, Audios/.
  std::string resourceDir;
  /// Mix through OpenAL on the sound device; off (headless runs, tests) uses the recording
  /// null backend. Without a usable device it falls back to the null backend too.
  bool realAudio = false;
};

/// The animation and audio services of a run, made and provided together: the AnimationSystem,
/// the AudioLibrary and one AudioBackend. When the content service is there, audio clips and
/// skeletons in resources and bundles are decoded by its asset loaders as they load, so
/// `Resources::Load("Audios/jump", AssetType::Audio)->object<const AudioClip>()` is a clip.
/// Make it after the content service and destroy it before the runtime.
class MediaModule {
 public:
  MediaModule(Runtime& runtime, MediaSetup setup);
  ~MediaModule();
  MediaModule(const MediaModule&) = delete;
  MediaModule& operator=(const MediaModule&) = delete;

  AnimationSystem& animation() { return animation_; }
  AudioLibrary& audio() { return audio_; }
  AudioBackend& backend() { return *backend_; }
  /// Sound goes to a device (rather than the null backend).
  bool realAudio() const { return realAudio_; }

 private:
  AnimationSystem animation_;
  AudioLibrary audio_;
  std::unique_ptr<AudioBackend> backend_;
  bool realAudio_ = false;
};

}  // namespace engine
