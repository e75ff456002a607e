#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SceneSounds.h"

namespace engine {

class Runtime;

struct AudioSetup {
  /// build/data/resources/Audios.
  std::string audioDir;
  /// Mix through OpenAL on the sound device; off (headless runs, tests) uses the recording
  /// null backend. Without a usable device it falls back to the null backend too.
  bool realAudio = false;
};

/// The sound of a run: the AudioLibrary and one AudioBackend, both provided to the runtime.
/// When the content service is there, audio clips in resources and bundles are decoded as they
/// load, so `Resources::Load("Audios/jump", AssetType::Audio)->object<const AudioClip>()` is a
/// clip, and a scene's sounds are read while it loads (SceneSounds). Make it after the content
/// service and destroy it before the runtime.
class AudioModule {
 public:
  AudioModule(Runtime& runtime, AudioSetup setup);
  ~AudioModule();
  AudioModule(const AudioModule&) = delete;
  AudioModule& operator=(const AudioModule&) = delete;

  AudioLibrary& library() { return library_; }
  AudioBackend& backend() { return *backend_; }
  /// Reads scenes' sounds as they load; none without the content service.
  SceneSounds* sceneSounds() { return sceneSounds_.get(); }
  /// Sound goes to a device (rather than the null backend).
  bool realAudio() const { return realAudio_; }

 private:
  AudioLibrary library_;
  std::unique_ptr<AudioBackend> backend_;
  std::unique_ptr<SceneSounds> sceneSounds_;
  bool realAudio_ = false;
};

}  // namespace engine
