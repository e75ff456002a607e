#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Log;

/// Decoded sound: 16-bit samples, interleaved by channel. Shared by every source that plays it.
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

  /// WAV, OGG or FLAC from a file (libsndfile). nullptr, with one error line, when it cannot be
  /// read. The clip's name is the file name without folder and extension.
  static std::shared_ptr<const AudioClip> LoadFile(const std::string& path, Log& log);
  /// The same from bytes in memory (a bundle entry).
  static std::shared_ptr<const AudioClip> LoadMemory(std::span<const std::uint8_t> bytes,
                                                     std::string name, Log& log);

  /// The resource name ("button_press").
  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frames() const {
    return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0;
  }
  /// Seconds.
  float length() const {
    return sampleRate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0;
  }
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
};

/// The name a clip gets from its path: no folder, no extension.
std::string ClipNameFromPath(const std::string& path);

}  // namespace engine
