#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class AudioClip;
class Runtime;

/// The built-in sounds by resource name: resources/Audios/NAME.wav, read once and shared.
/// Provides itself as `runtime.Get<AudioLibrary>()`.
class AudioLibrary {
 public:
  /// `audioDir` is the Audios folder (build/data/resources/Audios).
  AudioLibrary(Runtime& runtime, std::string audioDir);
  ~AudioLibrary();
  AudioLibrary(const AudioLibrary&) = delete;
  AudioLibrary& operator=(const AudioLibrary&) = delete;

  /// The clip, or nullptr when there is no such sound (nothing is logged: callers say what
  /// they missed in their own words). A file that exists but cannot be decoded logs an error.
  /// A name that would leave the folder ("../x", "/etc/x") is never looked up.
  std::shared_ptr<const AudioClip> Get(std::string_view name);
  /// Adds a clip made in code (tests, generated sounds) under its name.
  void Add(std::shared_ptr<const AudioClip> clip);

 private:
  Runtime& runtime_;
  std::string dir_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
