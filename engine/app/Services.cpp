/*
 * Builds a run's services around one Runtime, connects them and takes them apart again. The
 * constructor fills empty folder paths in its own copy of the setup, makes the runtime, the loop
 * and the services, and attaches replay and recording last. A trace, replay or recording that
 * fails to open leaves a message in error_ while construction carries on, so the caller has to
 * check ok(). The destructor clears the world, runs the shutdown callbacks and then frees
 * everything from the last made to the first.
 */
#include "engine/app/Services.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/app/Builtins.h"
#include "engine/app/Loop.h"
#include "engine/audio/AudioModule.h"
#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/net/Http.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/OverlayPointer.h"
#include "engine/ui/SdlInput.h"
#include "engine/ui/UIInput.h"

namespace engine {

namespace {

PlatformSetup PlatformOf(const RunSetup& s) {
  PlatformSetup p;
  p.kind = s.platform;
  p.language = s.language;
  p.persistentDataPath = s.persistentDataPath;
  p.streamingAssetsPath = s.streamingAssetsPath;
  p.screenWidth = s.screenWidth;
  p.screenHeight = s.screenHeight;
  p.environment = s.environment;
  return p;
}

// Called after the constructor has filled renderResourceDir, so the folder is not empty here. The
// size comes from the same setup fields that PlatformOf and the input service use, so all three
// start out agreeing.
RenderSetup RenderOf(const RunSetup& s) {
  RenderSetup r;
  r.resourceDir = s.renderResourceDir;
  r.width = s.screenWidth;
  r.height = s.screenHeight;
  r.screenshotPath = s.screenshotPath;
  r.screenshotSeconds = s.screenshotSeconds;
  r.screenshotEvery = s.screenshotEvery;
  r.quitAfterScreenshot = s.quitAfterScreenshot;
  return r;
}

}  // namespace

// The order matters: each service may look up the ones made before it (the content service
// finds the platform's folders; audio and animation install their loaders into the content
// service; render reads the animation service).
Services::Services(RunSetup setup) : setup_(std::move(setup)) {
  // dataDir has to be settled first because both resource folders derive from it: with dataDir
  // "/d" and the other two empty, each becomes "/d/resources".
  if (setup_.dataDir.empty()) setup_.dataDir = (ExecutableFolder() / "data").string();
  if (setup_.mediaResourceDir.empty()) setup_.mediaResourceDir = setup_.dataDir + "/resources";
  if (setup_.renderResourceDir.empty()) setup_.renderResourceDir = setup_.dataDir + "/resources";
  const std::string& mediaDir = setup_.mediaResourceDir;

  runtime_ = std::make_unique<Runtime>(setup_.seed);
  runtime_->log.SetTerminalOutput(setup_.echoLog);
  // The hook runs before the trace is opened and before the loop is made, so it must touch nothing
  // but the runtime.
  if (setup_.onRuntime) setup_.onRuntime(*runtime_);
  if (!setup_.tracePath.empty() && !runtime_->trace.Open(setup_.tracePath))
    error_ = "cannot write the trace to " + setup_.tracePath;
  loop_ = std::make_unique<Loop>(*runtime_);

  platform_ = std::make_unique<PlatformFacts>(*runtime_, PlatformOf(setup_));
  // Needs platform_ already made: without a settingsDir the store goes into the persistent folder
  // the platform settled on.
  settings_ = std::make_unique<Settings>(*runtime_, setup_.settingsDir.empty()
                                                        ? platform_->persistentDataPath().string()
                                                        : setup_.settingsDir);
  http_ = std::make_unique<HttpClient>(*runtime_);
  http_->SetLoopbackOnly(setup_.loopbackOnly);
  // Headless runs never leave the game: links are recorded (and traced) instead.
  application_ = std::make_unique<Application>(
      *runtime_, setup_.headless ? LinkMode::Record : LinkMode::Spawn);

  content_ = std::make_unique<Content>(*runtime_, setup_.dataDir);
  RegisterBuiltins(content_->registry());
  if (setup_.registerComponents) setup_.registerComponents(content_->registry());

  animation_ = std::make_unique<AnimationSystem>(*runtime_, mediaDir);
  audio_ =
      std::make_unique<AudioModule>(*runtime_, AudioSetup{mediaDir + "/Audios", setup_.realAudio});
  render_ = std::make_unique<RenderModule>(*runtime_, RenderOf(setup_));

  physics_ = std::make_unique<Physics2D>(*runtime_);
  input_ = std::make_unique<Input>(*runtime_);
  input_->SetScreenSize(
      {static_cast<float>(setup_.screenWidth), static_cast<float>(setup_.screenHeight)});
  sdl_ = std::make_unique<SdlInput>(*runtime_, *input_);
  touches_ = std::make_unique<UIInput>(*runtime_, *input_);
  overlayPointer_ = std::make_unique<OverlayPointer>(*runtime_, *input_);
  tweens_ = std::make_unique<Tweens>(*runtime_);
  // Has to follow input_, which both replay and recording attach to.
  OpenRecordAndReplay();
}

// Sets up replay, then recording; with both paths given, the two are active together. error_ keeps
// its first message, so an earlier trace failure is not overwritten. A replay that fails to load
// ends the method before the recording file is opened.
void Services::OpenRecordAndReplay() {
  if (!setup_.replayPath.empty()) {
    replay_ = std::make_unique<InputReplay>();
    std::string why;
    if (!replay_->Load(setup_.replayPath, &why)) {
      // Without the object, replaying() answers false and the destructor has nothing to detach.
      replay_.reset();
      if (error_.empty()) error_ = why;
      return;
    }
    replay_->Attach(*input_, runtime_->time);
  }
  if (!setup_.recordPath.empty()) {
    recording_ = std::make_unique<InputRecording>();
    if (!recording_->Open(setup_.recordPath, runtime_->random.seed(), setup_.screenWidth,
                          setup_.screenHeight)) {
      recording_.reset();
      if (error_.empty()) error_ = setup_.recordPath + ": cannot be written";
      return;
    }
    // Input gets a plain pointer while recording_ keeps ownership, so the destructor clears that
    // pointer before freeing the recording.
    input_->SetRecording(recording_.get());
  }
}

Services::~Services() {
  // Components go first, while every service they reach is still here.
  runtime_->world().DestroyAll();
  // Callbacks added as A, B, C run as C, B, A. None may call AtShutdown, since growing the vector
  // would invalidate these iterators.
  for (auto it = atShutdown_.rbegin(); it != atShutdown_.rend(); ++it) (*it)();
  atShutdown_.clear();
  // Then the services, in reverse order of making.
  if (replay_) replay_->Detach();
  input_->SetRecording(nullptr);
  replay_.reset();
  recording_.reset();
  tweens_.reset();
  overlayPointer_.reset();
  touches_.reset();
  sdl_.reset();
  input_.reset();
  physics_.reset();
  render_.reset();
  audio_.reset();
  animation_.reset();
  content_.reset();
  application_.reset();
  http_.reset();
  settings_.reset();
  platform_.reset();
  loop_.reset();
  // Last to go, since the loop and the services were constructed from a reference to it.
  runtime_.reset();
}

// Defined here because the header only forward-declares AudioModule.
AudioLibrary& Services::audioLibrary() { return audio_->library(); }
AudioBackend& Services::audioBackend() { return audio_->backend(); }

void Services::AtShutdown(std::function<void()> detach) {
  atShutdown_.push_back(std::move(detach));
}

}  // namespace engine
