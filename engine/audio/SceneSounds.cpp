#include "engine/audio/SceneSounds.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundUser.h"
#include "engine/core/Object.h"
#include "engine/scene/Scenes.h"

namespace engine {

std::vector<std::string> SoundsOf(const std::vector<Object*>& tops) {
  std::vector<std::string> all;
  for (const Object* top : tops) {
    if (!top) continue;
    for (const Component* c : top->GetComponentsInChildren<Component>(true)) {
      if (const auto* source = dynamic_cast<const AudioSource*>(c)) {
        if (!source->clipName.empty()) all.push_back(source->clipName);
      } else if (const auto* user = dynamic_cast<const SoundUser*>(c)) {
        user->ListSounds(all);
      }
    }
  }
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (auto& name : all)
    if (!name.empty() && seen.insert(name).second) names.push_back(std::move(name));
  return names;
}

SceneSounds::SceneSounds(Scenes& scenes, AudioLibrary& library)
    : scenes_(scenes), library_(library) {
  preparer_ = scenes_.AddPreparer([this](const Scenes::Preparation& p) {
    if (p.first) {
      scene_ = p.scene;
      names_ = SoundsOf(p.tops);
      next_ = 0;
    }
    // Missing ones are reported by whoever plays them, in their own words. Only a clip read
    // now counts against the share: one still held costs nothing.
    std::size_t bytes = 0;
    while (next_ < names_.size() && (p.wholeFrame || bytes < bytesPerSlice_)) {
      const std::size_t reads = library_.reads();
      auto clip = library_.Get(names_[next_++]);
      if (clip && library_.reads() != reads)
        bytes += clip->frames() * static_cast<std::size_t>(clip->channels()) * sizeof(std::int16_t);
    }
    return next_ >= names_.size();
  });
  loaded_ = scenes_.OnLoaded([this](const std::string& scene) { Loaded(scene); });
}

SceneSounds::~SceneSounds() {
  scenes_.RemovePreparer(preparer_);
  scenes_.RemoveOnLoaded(loaded_);
}

void SceneSounds::Loaded(const std::string& scene) {
  // The old scene's objects are gone by now: a clip it alone used is held by nothing but the
  // library, and goes. One a survivor still holds or plays stays with it.
  std::unordered_set<std::string> used;
  if (scene == scene_) used.insert(names_.begin(), names_.end());
  library_.KeepOnly(used);
  scene_.clear();
  names_.clear();
  next_ = 0;
}

}  // namespace engine
