/*
 * Builds the play-time services on one runtime and wires an optional replay and recording into the
 * shared input. Input is built before the services that hold a reference to it. A replay or
 * recording that fails to open leaves its reason in the error string and ends construction early,
 * so callers check ok() first.
 */
#include "engine/ui/PlayServices.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/OverlayPointer.h"
#include "engine/ui/SdlInput.h"
#include "engine/ui/UIInput.h"

namespace engine {

PlayServices::PlayServices(Runtime& runtime, const PlaySetup& setup)
    : physics_(std::make_unique<Physics2D>(runtime)),
      input_(std::make_unique<Input>(runtime)),
      sdl_(std::make_unique<SdlInput>(runtime, *input_)),
      touches_(std::make_unique<UIInput>(runtime, *input_)),
      overlayPointer_(std::make_unique<OverlayPointer>(runtime, *input_)),
      tweens_(std::make_unique<Tweens>(runtime)) {
  // Holds until SdlInput polls with a renderer present, which then sets the renderer's size.
  input_->SetScreenSize(
      {static_cast<float>(setup.screenWidth), static_cast<float>(setup.screenHeight)});
  if (!setup.replayPath.empty()) {
    replay_ = std::make_unique<InputReplay>();
    if (!replay_->Load(setup.replayPath, &error_)) {
      replay_.reset();
      // A failed replay also skips the recording, so no record file is opened.
      return;
    }
    replay_->Attach(*input_, runtime.time);
  }
  if (!setup.recordPath.empty()) {
    recording_ = std::make_unique<InputRecording>();
    if (!recording_->Open(setup.recordPath, runtime.random.seed(), setup.screenWidth,
                          setup.screenHeight)) {
      error_ = setup.recordPath + ": cannot be written";
      recording_.reset();
      return;
    }
    input_->SetRecording(recording_.get());
  }
}

PlayServices::~PlayServices() {
  // Members are destroyed in reverse order, so the replay and recording go before the input; both
  // are unhooked while all three still exist.
  if (replay_) replay_->Detach();
  if (input_) input_->SetRecording(nullptr);
}

bool ReadReplayHeader(const std::string& path, std::uint64_t& seed, int& width, int& height,
                      std::string& error) {
  InputReplay replay;
  // On failure the caller's seed, width and height are left unchanged.
  if (!replay.Load(path, &error)) return false;
  seed = replay.seed();
  width = replay.width();
  height = replay.height();
  return true;
}

}  // namespace engine
