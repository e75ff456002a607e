#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class AudioBackend;
class AudioClip;
class Runtime;

/// The built-in sounds by resource name: resources/Audios/NAME.wav, read once and shared.
/// Provides itself as `runtime.Get<AudioLibrary>()`.
///
/// A clip asked for is kept while the scene it was asked in is loaded; at a scene switch the
/// clips the new scene does not use are let go, and go as soon as nothing else holds them (a
/// source of a survivor, a voice still playing). Asked again while anything still holds it,
/// a clip is handed back without reading its file again.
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
  /// Adds a clip made in code (tests, generated sounds) under its name; it stays for the run.
  void Add(std::shared_ptr<const AudioClip> clip);

  /// Where clips go once read (the backend's own copy); none: they keep their samples.
  void SetBackend(AudioBackend* backend) { backend_ = backend; }

  /// A scene switch: keeps the clips named in `used` (the new scene's), lets every other one
  /// go to whoever still holds it.
  void KeepOnly(const std::unordered_set<std::string>& used);

  /// The clip is alive here: asking for it reads nothing.
  bool Has(std::string_view name) const;
  /// Files read and decoded so far (a sound asked for again while kept is not read again).
  std::size_t reads() const { return reads_; }
  /// Clips alive that this library handed out.
  std::size_t clipsAlive() const;
  /// Bytes of samples those clips hold (not counting a backend's own copies).
  std::size_t sampleBytes() const;

 private:
  struct Entry {
    std::shared_ptr<const AudioClip> kept;  // while a loaded scene uses it
    std::weak_ptr<const AudioClip> clip;    // while anything else still holds it
    bool added = false;                     // made in code: there is no file to read again
  };

  std::shared_ptr<const AudioClip> Read(const std::string& key);

  Runtime& runtime_;
  std::string dir_;
  AudioBackend* backend_ = nullptr;
  std::unordered_map<std::string, Entry> clips_;
  // Names with no sound: the answer holds for the run, so a level asking every frame costs one
  // lookup.
  std::unordered_set<std::string> missing_;
  std::size_t reads_ = 0;
};

}  // namespace engine
