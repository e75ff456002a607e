#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Clips are short effects and loops; anything longer than this is a mistake in the content.
constexpr sf_count_t kMaxFrames = 48000 * 60 * 10;
constexpr sf_count_t kReadFrames = 4096;
// Ten minutes of uncompressed stereo at 48 kHz, with room for headers.
constexpr std::streamoff kMaxFileBytes = 128 << 20;

struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t MemLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(f->bytes.size());
  sf_count_t to = offset;
  if (whence == SEEK_CUR)
    to = f->position + offset;
  else if (whence == SEEK_END)
    to = size + offset;
  f->position = std::clamp<sf_count_t>(to, 0, size);
  return f->position;
}

sf_count_t MemRead(void* out, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(f->bytes.size());
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - f->position));
  std::memcpy(out, f->bytes.data() + f->position, static_cast<std::size_t>(n));
  f->position += n;
  return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// libsndfile can loop for ever on the LIST chunk of a WAV (metadata: titles, labels), even one
// whose sizes all fit. The game uses none of it, so a WAV with one is read without it: a copy
// with every LIST chunk left out. Nothing when there is none (or it is no WAV).
std::optional<std::vector<std::uint8_t>> WithoutListChunks(std::span<const std::uint8_t> b) {
  if (b.size() < 12) return std::nullopt;
  const bool little = std::memcmp(b.data(), "RIFF", 4) == 0;
  if ((!little && std::memcmp(b.data(), "RIFX", 4) != 0) || std::memcmp(b.data() + 8, "WAVE", 4))
    return std::nullopt;
  auto length = [&](std::size_t at) {
    const std::uint8_t* n = b.data() + at + 4;
    return little ? n[0] | n[1] << 8 | n[2] << 16 | std::uint64_t{n[3]} << 24
                  : n[3] | n[2] << 8 | n[1] << 16 | std::uint64_t{n[0]} << 24;
  };
  std::vector<std::uint8_t> kept(b.begin(), b.begin() + 12);
  bool dropped = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint64_t len = length(at);
    const auto end =
        static_cast<std::size_t>(std::min<std::uint64_t>(at + 8 + len + (len & 1), b.size()));
    if (std::memcmp(b.data() + at, "LIST", 4) == 0)
      dropped = true;
    else
      kept.insert(kept.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                  b.begin() + static_cast<std::ptrdiff_t>(end));
    at = end;
  }
  if (!dropped) return std::nullopt;
  const auto riff = static_cast<std::uint32_t>(kept.size() - 8);
  for (int i = 0; i < 4; ++i)
    kept[static_cast<std::size_t>(little ? 4 + i : 7 - i)] =
        static_cast<std::uint8_t>(riff >> (8 * i));
  return kept;
}

std::shared_ptr<const AudioClip> Decode(SNDFILE* file, const SF_INFO& info, std::string name,
                                        const std::string& where, Log& log) {
  if (!file) {
    log.Error("Cannot read the sound " + where + ": " + sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames > kMaxFrames) {
    log.Error("The sound " + where + " is not a mono or stereo clip of a usable length");
    sf_close(file);
    return nullptr;
  }
  // The header's frame count is only a claim (a 42-byte FLAC may promise ten minutes): read a
  // block at a time, so a clip holds what the file really gave and no more.
  const auto channels = static_cast<std::size_t>(info.channels);
  std::vector<std::int16_t> block(static_cast<std::size_t>(kReadFrames) * channels);
  std::vector<std::int16_t> samples;
  for (sf_count_t total = 0; total < info.frames;) {
    const sf_count_t got =
        sf_readf_short(file, block.data(), std::min(kReadFrames, info.frames - total));
    if (got <= 0) break;
    samples.insert(
        samples.end(), block.begin(),
        block.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(got) * channels));
    total += got;
  }
  sf_close(file);
  samples.shrink_to_fit();
  return std::make_shared<AudioClip>(std::move(name), info.samplerate, info.channels,
                                     std::move(samples));
}

std::shared_ptr<const AudioClip> Load(std::span<const std::uint8_t> bytes, std::string name,
                                      const std::string& where, Log& log) {
  const auto stripped = WithoutListChunks(bytes);
  MemoryFile memory{stripped ? std::span<const std::uint8_t>(*stripped) : bytes};
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
  return Decode(file, info, std::move(name), where, log);
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0),
      samples_(std::move(samples)) {}

void AudioClip::ReleaseSamples() const {
  samples_.clear();
  samples_.shrink_to_fit();
}

std::string ClipNameFromPath(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::string& path, Log& log) {
  // Read whole, so a file gets the same checks as a bundle entry's bytes. Only a regular file:
  // opening a FIFO would wait for a writer for ever.
  std::error_code ec;
  std::ifstream in;
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (in.is_open()) {
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    if (size > 0 && size <= kMaxFileBytes) {
      bytes.resize(static_cast<std::size_t>(size));
      in.seekg(0);
      in.read(reinterpret_cast<char*>(bytes.data()), size);
    }
  }
  if (!in.is_open() || !in || bytes.empty()) {
    log.Error("Cannot read the sound " + path + ": missing, empty, unreadable or larger than " +
              std::to_string(kMaxFileBytes) + " bytes");
    return nullptr;
  }
  return Load(bytes, ClipNameFromPath(path), path, log);
}

std::shared_ptr<const AudioClip> AudioClip::LoadMemory(std::span<const std::uint8_t> bytes,
                                                       std::string name, Log& log) {
  const std::string where = "\"" + name + "\"";
  return Load(bytes, std::move(name), where, log);
}

}  // namespace engine
