/*
 * Sets up animation and audio for a run: the constructor puts decoders for audio clips and
 * skeletons into the content service's loaders, when that service exists, and then picks the audio
 * backend. The decoders name each result after the last part of the asset's name and write
 * problems to the log.
 */
#include "engine/anim/MediaModule.h"

#include "engine/anim/SkeletonJson.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

std::string LastPart(const std::string& name) { return name.substr(name.find_last_of('/') + 1); }

void InstallLoaders(AssetLoaders& loaders) {
  loaders.Set(AssetType::Audio, [](const Asset& asset, Log& log) -> std::shared_ptr<void> {
    const auto& bytes = asset.bytes();
    auto clip =
        AudioClip::LoadMemory({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                              LastPart(asset.name()), log);
    // A pointer to const does not convert to shared_ptr<void>, so the const is cast away here.
    return std::const_pointer_cast<AudioClip>(clip);
  });
  loaders.Set(AssetType::Skeleton, [](const Asset& asset, Log& log) -> std::shared_ptr<void> {
    auto result = ReadSkeleton(asset.text(), LastPart(asset.name()));
    for (const auto& e : result.errors) log.Error(asset.label() + ": " + e);
    return std::const_pointer_cast<SkeletonData>(result.data);
  });
}

}  // namespace

MediaModule::MediaModule(Runtime& runtime, MediaSetup setup)
    : animation_(runtime, setup.resourceDir), audio_(runtime, setup.resourceDir + "/Audios") {
  if (auto* content = runtime.Get<Content>()) InstallLoaders(content->loaders());
  if (setup.realAudio) {
    auto openAl = std::make_unique<OpenAlBackend>(runtime);
    if (openAl->ok()) {
      backend_ = std::move(openAl);
      realAudio_ = true;
    }
  }
  // Covers both cases, real audio not asked for and a device backend that was not ok, so backend()
  // has an object to return.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>(runtime);
}

MediaModule::~MediaModule() = default;

}  // namespace engine
