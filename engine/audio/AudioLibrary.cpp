#include "engine/audio/AudioLibrary.h"

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioLibrary::AudioLibrary(Runtime& runtime, std::string audioDir)
    : runtime_(runtime), dir_(std::move(audioDir)) {
  runtime_.Provide<AudioLibrary>(this);
}

AudioLibrary::~AudioLibrary() {
  if (runtime_.Get<AudioLibrary>() == this) runtime_.Provide<AudioLibrary>(nullptr);
}

std::shared_ptr<const AudioClip> AudioLibrary::Get(std::string_view name) {
  const std::string key(name);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  if (!IsSafeRelativeName(name) || dir_.empty()) return nullptr;
  std::shared_ptr<const AudioClip> clip;
  if (auto* resources = runtime_.Get<Resources>()) {
    // Through the content service: its asset loader (AudioModule) has decoded the clip.
    if (auto asset = resources->TryLoad("Audios/" + key, AssetType::Audio)) {
      clip = asset->object<const AudioClip>();
      if (!clip) {
        const auto& bytes = asset->bytes();
        clip = AudioClip::LoadMemory(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, key, runtime_.log);
      }
    }
    clips_[key] = clip;
    return clip;
  }
  for (const char* ext : {".wav", ".ogg"}) {
    const std::string path = dir_ + "/" + key + ext;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    clip = AudioClip::LoadFile(path, runtime_.log);
    break;
  }
  // Found or not, the answer holds for the run: a level asking every frame costs one lookup.
  clips_[key] = clip;
  return clip;
}

void AudioLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (clip) clips_[clip->name()] = std::move(clip);
}

}  // namespace engine
