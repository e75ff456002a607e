#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Log;

/// Decoded sound: 16-bit samples, interleaved by channel. Shared by every source that plays it.
/// A backend that keeps its own copy of the sound (OpenAL's buffer) lets the samples go once it
/// has it; name, format and length stay.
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
  std::size_t frames() const { return frames_; }
  /// Seconds.
  float length() const {
    return sampleRate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0;
  }
  /// Empty once a backend holds its own copy (see ReleaseSamples).
  const std::vector<std::int16_t>& samples() const { return samples_; }
  bool hasSamples() const { return !samples_.empty(); }
  /// Bytes of samples this clip holds now.
  std::size_t sampleBytes() const { return samples_.capacity() * sizeof(std::int16_t); }
  /// Frees the samples: for a backend that has copied them into memory of its own, so the
  /// sound is not held twice. Every other reading (name, format, frames, length) stays.
  void ReleaseSamples() const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::size_t frames_;
  // Shared as const by every source; only the backend's upload empties it.
  mutable std::vector<std::int16_t> samples_;
};

/// The name a clip gets from its path: no folder, no extension.
std::string ClipNameFromPath(const std::string& path);

}  // namespace engine
