#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class AudioLibrary;
class Object;
class Scenes;

/// Every sound a set of objects names: AudioSource clips and what SoundUser components list,
/// inactive objects included, each name once, in the order met.
std::vector<std::string> SoundsOf(const std::vector<Object*>& tops);

/// Reads a scene's sounds while it loads (a scene preparer: a slice a frame under an
/// asynchronous load, all at once in a whole-frame switch), and at the switch lets go of the
/// clips the new scene does not use.
class SceneSounds {
 public:
  /// Bytes of sound (decoded samples) an asynchronous load's preparation reads per frame, at
  /// least one clip: a long music loop takes a frame of its own, short effects share one.
  static constexpr std::size_t kBytesPerSlice = 2u << 20;

  SceneSounds(Scenes& scenes, AudioLibrary& library);
  ~SceneSounds();
  SceneSounds(const SceneSounds&) = delete;
  SceneSounds& operator=(const SceneSounds&) = delete;

  /// Tests make it small.
  void SetBytesPerSlice(std::size_t bytes) { bytesPerSlice_ = bytes; }

 private:
  void Loaded(const std::string& scene);

  Scenes& scenes_;
  AudioLibrary& library_;
  std::uint32_t preparer_ = 0, loaded_ = 0;
  // The load being prepared: its scene, its sounds, how many are read.
  std::string scene_;
  std::vector<std::string> names_;
  std::size_t next_ = 0;
  std::size_t bytesPerSlice_ = kBytesPerSlice;
};

}  // namespace engine
