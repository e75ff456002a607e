#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Runtime;
class Physics2D;
class Input;
class InputRecording;
class InputReplay;
class OverlayPointer;
class SdlInput;
class Tweens;
class UIInput;

struct PlaySetup {
  int screenWidth = 1280, screenHeight = 720;
  /// Writes the seed, the screen size and every finger and key event by frame.
  std::string recordPath;
  /// Plays a recording back (its seed and size must already be the run's: ReadReplayHeader).
  std::string replayPath;
};

/// What a running game plays with: physics, input (window, scripts, replays), touches on
/// widgets and objects, and tweens; each provided as a runtime service while this lives.
class PlayServices {
 public:
  PlayServices(Runtime& runtime, const PlaySetup& setup);
  ~PlayServices();
  PlayServices(const PlayServices&) = delete;
  PlayServices& operator=(const PlayServices&) = delete;

  /// False when the recording or the replay could not be opened; error() says why.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool replaying() const { return replay_ != nullptr; }

  Physics2D& physics() { return *physics_; }
  Input& input() { return *input_; }
  UIInput& touches() { return *touches_; }
  Tweens& tweens() { return *tweens_; }

 private:
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<SdlInput> sdl_;
  std::unique_ptr<UIInput> touches_;
  std::unique_ptr<OverlayPointer> overlayPointer_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<InputRecording> recording_;
  std::unique_ptr<InputReplay> replay_;
  std::string error_;
};

/// The seed and screen size a recording was made with, so a replay can start the run with
/// them. False, with `error` saying why, when the file is missing or broken.
bool ReadReplayHeader(const std::string& path, std::uint64_t& seed, int& width, int& height,
                      std::string& error);

}  // namespace engine
