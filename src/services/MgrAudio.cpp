#include "src/services/MgrAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundUser.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "src/core/App.h"
#include "src/services/MgrTool.h"

namespace game {

float PlayedLength(const engine::AudioClip& clip, float pitch) {
  // A pitch of 0 holds the clip still; count its own length rather than forever.
  return pitch > 0 ? clip.length() / pitch : clip.length();
}

std::shared_ptr<const engine::AudioClip> MgrAudio::FindClip(const std::string& name) {
  std::shared_ptr<const engine::AudioClip> clip;
  // The library keeps what a scene uses, so a sound read with the scene is never read again
  // in a played frame; it refuses names that would leave its folder ("../x").
  if (auto* library = runtime().Get<engine::AudioLibrary>()) clip = library->Get(name);
  if (!clip) log().Warning("There is no this audio clip : " + name);
  return clip;
}

void MgrAudio::Preload(const std::string& name) {
  if (auto* library = runtime().Get<engine::AudioLibrary>()) library->Get(name);
}

void MgrAudio::Preload(const engine::SoundUser& user) {
  std::vector<std::string> names;
  user.ListSounds(names);
  for (const std::string& name : names) Preload(name);
}

engine::Object* MgrAudio::AudioRoot() {
  if (engine::Object* root = audioRoot_.get()) return root;
  engine::Object* root = world().Find(kAudioRootName);
  if (!root) root = world().CreateObject(kAudioRootName);
  audioRoot_ = root;
  return root;
}

engine::AudioSource* MgrAudio::MakeSource(const std::string& name,
                                          const std::shared_ptr<const engine::AudioClip>& clip,
                                          bool loop, float volume, float pitch) {
  engine::Object* holder = world().CreateObject(kSoundObjectPrefix + name, AudioRoot());
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->SetLoop(loop);
  source->SetVolume(volume);
  source->SetPitch(pitch);
  source->Play();
  return source;
}

engine::AudioSource* MgrAudio::PlayOneShot(const std::string& name, float volume, float pitch) {
  auto clip = FindClip(name);
  if (!clip) return nullptr;
  engine::AudioSource* source = MakeSource(name, clip, false, volume, pitch);
  // Gone once heard through, at the pitch it plays at, so a slowed sound is not cut short.
  world().Destroy(&source->object(), PlayedLength(*clip, pitch));
  return source;
}

engine::AudioSource* MgrAudio::Play(const std::string& name, bool loop, float volume, float pitch) {
  if (auto it = table_.find(name); it != table_.end()) {
    if (engine::AudioSource* source = it->second.get()) {
      if (!source->isPlaying()) source->Play();
      return source;
    }
    // Its object went with a scene change: make the sound anew.
    table_.erase(it);
  }
  auto clip = FindClip(name);
  if (!clip) return nullptr;
  engine::AudioSource* source = MakeSource(name, clip, loop, volume, pitch);
  table_[name] = source;
  if (!loop) ScheduleRelease(name, source, PlayedLength(*clip, pitch));
  return source;
}

void MgrAudio::ScheduleRelease(const std::string& name, engine::AudioSource* source,
                               float seconds) {
  engine::Ref<MgrAudio> self = this;
  engine::Ref<engine::AudioSource> target = source;
  auto release = [self, name, target] {
    if (MgrAudio* audio = self.get()) audio->Release(name, target);
  };
  // The tool service's delayed calls are what a level's teardown cancels; without it the
  // release still comes, from this manager.
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(seconds, std::move(release), false);
  else
    Invoke("release", seconds, std::move(release));
}

void MgrAudio::Release(const std::string& name, const engine::Ref<engine::AudioSource>& source) {
  // Only the source this release was set for: after a ClearTable the name may already hold a
  // newer sound, which must not be cut short by an old release.
  if (auto it = table_.find(name); it != table_.end() && (!it->second || it->second == source))
    table_.erase(it);
  if (engine::AudioSource* s = source.get()) world().Destroy(&s->object());
}

engine::AudioSource* MgrAudio::PlayRandom(std::span<const std::string> names, bool loop) {
  if (names.empty()) {
    log().Warning("MgrAudio.PlayRandom: no sound names to choose from");
    return nullptr;
  }
  const int last = static_cast<int>(names.size()) - 1;
  const std::string& name = names[static_cast<std::size_t>(random().Range(0, last))];
  return loop ? Play(name, true, 1, 1) : PlayOneShot(name, 1, 1);
}

void MgrAudio::Stop(const std::string& name) {
  if (auto it = table_.find(name); it != table_.end())
    if (engine::AudioSource* source = it->second.get()) source->Stop();
}

bool MgrAudio::IsPlaying(const std::string& name) const {
  auto it = table_.find(name);
  if (it == table_.end()) return false;
  engine::AudioSource* source = it->second.get();
  return source && source->isPlaying();
}

}  // namespace game
