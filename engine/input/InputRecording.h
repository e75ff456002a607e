#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

/// The input of a run, by frame, as JSON lines: a first line with the seed and the screen size,
/// then one line per finger or key event:
///   {"seed":1,"width":1280,"height":720}
///   {"frame":12,"finger":0,"phase":"down","x":640,"y":360}
///   {"frame":40,"key":"back","down":true}
/// x and y are pixels of the recorded screen with the origin at the bottom-left (a tap at window
/// y = 460 of a 720 high window is y = 260), from 0 to width and 0 to height, edges included.
/// With the same seed, a replay of it gives the same run.
class InputRecording {
 public:
  InputRecording() = default;
  ~InputRecording();
  InputRecording(const InputRecording&) = delete;
  InputRecording& operator=(const InputRecording&) = delete;

  /// Starts the file (truncated). False, with nothing written, when it cannot be opened.
  bool Open(const std::string& path, std::uint64_t seed, int width, int height);
  void Close();
  void Write(std::int64_t frame, const FingerEvent& e);
  void Write(std::int64_t frame, const KeyEvent& e);

 private:
  std::FILE* file_ = nullptr;
};

/// A recorded run played back: attach it to the Input and it pushes each frame's events at the
/// start of that frame's input phase.
class InputReplay {
 public:
  struct Entry {
    std::int64_t frame = 0;
    bool isKey = false;
    FingerEvent finger;
    KeyEvent key;
  };

  /// Reads a recording. False, with `error` saying why, when the file is missing or broken
  /// (a bad line stops the read; a replay is all or nothing). A point off the recorded screen
  /// is a bad line.
  bool Load(const std::string& path, std::string* error = nullptr);

  std::uint64_t seed() const { return seed_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Entry>& entries() const { return entries_; }
  /// The last frame with an event.
  std::int64_t lastFrame() const { return entries_.empty() ? 0 : entries_.back().frame; }

  void Attach(Input& input, const Time& time);
  void Detach();

 private:
  void Feed(Input& input);

  std::uint64_t seed_ = 1;
  int width_ = 1280, height_ = 720;
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
  const Time* time_ = nullptr;
  Input* input_ = nullptr;
  Input::SourceId source_ = 0;
};

/// The seed and screen size a recording was made with, so a replay can start the run with
/// them. False, with `error` saying why, when the file is missing or broken.
bool ReadReplayHeader(const std::string& path, std::uint64_t& seed, int& width, int& height,
                      std::string& error);

}  // namespace engine
