#include "engine/audio/AudioLibrary.h"

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace engine {

bool IsSafeResourceName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  for (;;) {
    const auto slash = name.find('/', start);
    const auto part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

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
  if (!IsSafeResourceName(name) || dir_.empty()) return nullptr;
  std::shared_ptr<const AudioClip> clip;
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
