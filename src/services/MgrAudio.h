#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Object;
class SoundUser;
}  // namespace engine

namespace game {

/// One of the root's managers: plays the built-in sounds ("Audios/" + name) by name.
///
/// Two kinds of playback: a one-shot makes its own sound object that goes when the clip has
/// played through, so any number overlap; a keyed sound has at most one source per name, kept
/// in a table, so it can loop, be asked about and be stopped by name. Every sound object is a
/// child "Audio:NAME" of the scene object "Audio Root", so a scene change takes them all away.
/// Each call brings its own volume and pitch; there are no global sound settings.
class MgrAudio : public engine::Behaviour {
 public:
  /// Name of the parent of every sound object.
  static constexpr const char* kAudioRootName = "Audio Root";
  /// Prefix of a sound object's name, before the sound's name.
  static constexpr const char* kSoundObjectPrefix = "Audio:";

  /// Reads a clip before it is first played, so that playing it reads and decodes nothing in
  /// the middle of the game. Silent: a missing clip is reported when it is played.
  void Preload(const std::string& name);
  /// Every sound `user` lists. A scene's load has read them already (nothing is read again);
  /// this is for a copy made after its scene loaded, from its Start.
  void Preload(const engine::SoundUser& user);
  /// Fire and forget. The new source, or nullptr (with one warning) when there is no such clip.
  engine::AudioSource* PlayOneShot(const std::string& name, float volume = 1, float pitch = 1);
  /// The keyed source of `name`: made and started on the first call; while it plays it is
  /// handed back untouched; once ended (and not yet released) it starts again from the
  /// beginning. The arguments only apply when the source is made. A sound that does not loop
  /// is released when its clip has played through once. nullptr when there is no such clip.
  engine::AudioSource* Play(const std::string& name, bool loop, float volume, float pitch);
  engine::AudioSource* Play(const std::string& name, float volume = 1) {
    return Play(name, false, volume, 1);
  }
  /// One of `names`, uniformly: looping as a keyed sound at volume and pitch 1, else a one-shot.
  engine::AudioSource* PlayRandom(std::span<const std::string> names, bool loop);

  /// Stops the keyed source of `name` if there is one; it stays in the table.
  void Stop(const std::string& name);
  bool IsPlaying(const std::string& name) const;
  /// Forgets every keyed source without touching the sound objects (the level manager calls it
  /// at every scene change).
  void ClearTable() { table_.clear(); }

  /// "Audio Root" of the current scene, made when there is none.
  engine::Object* AudioRoot();
  /// Names in the keyed table, live or not.
  std::size_t tableSize() const { return table_.size(); }

 private:
  /// The clip of a sound name, or nullptr after the warning line.
  std::shared_ptr<const engine::AudioClip> FindClip(const std::string& name);
  engine::AudioSource* MakeSource(const std::string& name,
                                  const std::shared_ptr<const engine::AudioClip>& clip, bool loop,
                                  float volume, float pitch);
  void ScheduleRelease(const std::string& name, engine::AudioSource* source, float seconds);
  void Release(const std::string& name, const engine::Ref<engine::AudioSource>& source);

  std::unordered_map<std::string, engine::Ref<engine::AudioSource>> table_;
  engine::Ref<engine::Object> audioRoot_;
};

/// How long a clip takes to play through at `pitch` (pitch changes speed and length alike).
float PlayedLength(const engine::AudioClip& clip, float pitch);

}  // namespace game
