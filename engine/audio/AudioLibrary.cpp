/*
 * Caches clips by name, each entry holding a strong and a weak pointer to the same clip. Get tries
 * the cache, then the set of names known to be missing, and only then calls Read, which goes
 * through the content service or, without one, the folder. KeepOnly drops strong pointers at a
 * scene switch; the weak ones then tell which clips are still held elsewhere.
 */
#include "engine/audio/AudioLibrary.h"

#include <filesystem>

#include "engine/audio/AudioBackend.h"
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
  // Withdraws only its own registration, so another library provided since then stays in place.
  if (runtime_.Get<AudioLibrary>() == this) runtime_.Provide<AudioLibrary>(nullptr);
}

std::shared_ptr<const AudioClip> AudioLibrary::Read(const std::string& key) {
  std::shared_ptr<const AudioClip> clip;
  // With a content service the folder is not tried, even when TryLoad finds nothing.
  if (auto* resources = runtime_.Get<Resources>()) {
    // Through the content service: its asset loader (AudioModule) has decoded the clip.
    const std::string resource = "Audios/" + key;
    if (auto asset = resources->TryLoad(resource, AssetType::Audio)) {
      ++reads_;
      // Kept here, and only here: a clip the scenes no longer use must not live on in the
      // content cache.
      resources->Forget(resource, AssetType::Audio);
      clip = asset->object<const AudioClip>();
      // An asset that carries no decoded object is decoded here from its bytes.
      if (!clip) {
        const auto& bytes = asset->bytes();
        clip = AudioClip::LoadMemory(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, key, runtime_.log);
      }
    }
    return clip;
  }
  // The .wav wins when both files exist, and a file that fails to decode ends the search too.
  for (const char* ext : {".wav", ".ogg"}) {
    const std::string path = dir_ + "/" + key + ext;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    ++reads_;
    clip = AudioClip::LoadFile(path, runtime_.log);
    break;
  }
  return clip;
}

std::shared_ptr<const AudioClip> AudioLibrary::Get(std::string_view name) {
  const std::string key(name);
  if (auto it = clips_.find(key); it != clips_.end()) {
    Entry& e = it->second;
    if (e.kept) return e.kept;
    // Let go at a switch, but still held (a survivor's source, a voice): the scene that asks
    // for it now uses it.
    if (auto clip = e.clip.lock()) return e.kept = clip;
  }
  if (missing_.contains(key)) return nullptr;
  if (!IsSafeRelativeName(name) || dir_.empty()) return nullptr;
  auto clip = Read(key);
  if (!clip) {
    // A failed decode counts as missing as well, so its error is not logged again on every
    // request.
    missing_.insert(key);
    return nullptr;
  }
  if (backend_) backend_->Upload(clip);
  clips_[key] = {clip, clip, false};
  return clip;
}

void AudioLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  missing_.erase(clip->name());
  clips_[clip->name()] = {clip, clip, true};
}

void AudioLibrary::KeepOnly(const std::unordered_set<std::string>& used) {
  for (auto it = clips_.begin(); it != clips_.end();) {
    Entry& e = it->second;
    // Dropping the strong pointer first lets the next line see at once whether it was the last
    // owner. A clip still held by a playing source keeps its entry with an empty kept, and Get can
    // lock it again.
    if (!e.added && !used.contains(it->first)) e.kept.reset();
    it = e.clip.expired() ? clips_.erase(it) : std::next(it);
  }
}

bool AudioLibrary::Has(std::string_view name) const {
  auto it = clips_.find(std::string(name));
  return it != clips_.end() && !it->second.clip.expired();
}

std::size_t AudioLibrary::clipsAlive() const {
  std::size_t n = 0;
  for (const auto& [name, e] : clips_)
    if (!e.clip.expired()) ++n;
  return n;
}

std::size_t AudioLibrary::sampleBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, e] : clips_)
    if (auto clip = e.clip.lock()) bytes += clip->sampleBytes();
  return bytes;
}

}  // namespace engine
