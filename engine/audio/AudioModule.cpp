/*
 * Sets up sound for a run: a clip decoder for the content service, then a backend, then the
 * reading of scene sounds. The backend is attached to the library before SceneSounds is made, so
 * clips read for a scene can be uploaded.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioModule::AudioModule(Runtime& runtime, AudioSetup setup)
    : library_(runtime, std::move(setup.audioDir)) {
  if (auto* content = runtime.Get<Content>()) {
    // The decoded clip is the sound: keeping the file's bytes beside it doubled every clip.
    content->loaders().SetReplacingBytes(AssetType::Audio, [](const Asset& asset, Log& log) {
      const auto& bytes = asset.bytes();
      const std::string& name = asset.name();
      auto clip =
          AudioClip::LoadMemory({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                name.substr(name.find_last_of('/') + 1), log);
      // A void pointer cannot carry const, so it is cast away here; AudioLibrary::Read asks for
      // the object as const again.
      return std::shared_ptr<void>(std::const_pointer_cast<AudioClip>(clip));
    });
  }
  if (setup.realAudio) {
    auto openAl = std::make_unique<OpenAlBackend>(runtime);
    if (openAl->ok()) {
      backend_ = std::move(openAl);
      realAudio_ = true;
    }
  }
  // Reached when real audio is off or the device failed, so backend() has an object to return.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>(runtime);
  library_.SetBackend(backend_.get());
  if (auto* content = runtime.Get<Content>())
    sceneSounds_ = std::make_unique<SceneSounds>(content->scenes(), library_);
}

AudioModule::~AudioModule() {
  sceneSounds_.reset();
  // Members go in reverse order, the backend before the library, so the library must drop its raw
  // pointer first.
  library_.SetBackend(nullptr);
}

}  // namespace engine
