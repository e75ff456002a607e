#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformFacts.h"

namespace engine {

class AnimationSystem;
class Application;
class AudioBackend;
class AudioLibrary;
class AudioModule;
class ComponentRegistry;
class Content;
class HttpClient;
class Input;
class InputRecording;
class InputReplay;
class Loop;
class OverlayPointer;
class Physics2D;
class RenderModule;
class Runtime;
class SdlInput;
class Settings;
class Tweens;
class UIInput;

/// Everything a run is made from. The executable fills it from its command line, tests and
/// benches from what they need; the defaults are a quiet headless run.
struct RunSetup {
  /// Frames per second of simulated time in a headless run (tests: 4 gives quarter seconds).
  int fps = 60;
  std::uint64_t seed = 1;
  /// Log lines also go to the terminal.
  bool echoLog = false;
  /// Where scenes/, resources/ and bundles/ are (build/data). Empty: data/ next to the
  /// executable.
  std::string dataDir = {};
  /// Skeletons/, Animators/ and Audios/ of the animation and audio services; empty:
  /// dataDir/resources.
  std::string mediaResourceDir = {};
  /// Atlases/ and fonts of the render service; empty: dataDir/resources.
  std::string renderResourceDir = {};
  /// Fills the component registry after the engine's own components are registered.
  std::function<void(ComponentRegistry&)> registerComponents = nullptr;
  /// Runs as soon as the runtime exists, before any service is made (a test's log reader sees
  /// what the services say as they start).
  std::function<void(Runtime&)> onRuntime = nullptr;

  /// Network requests reach only this machine (loopback addresses): the tests' network.
  bool loopbackOnly = false;
  /// No window: links are recorded rather than opened.
  bool headless = true;
  /// Mix through OpenAL on the sound device; off, sound lands on the recording null backend.
  bool realAudio = false;
  /// JSON-lines trace of engine events; empty: none.
  std::string tracePath = {};

  PlatformKind platform = PlatformKind::Desktop;
  /// A language name or locale; empty: from the environment.
  std::string language = {};
  /// Settings and downloads. Empty: the platform's default folder.
  std::string persistentDataPath = {};
  /// The settings store's folder when it is not the persistent data folder.
  std::string settingsDir = {};
  /// Bundle files; empty: data/bundles next to the executable.
  std::string streamingAssetsPath = {};
  /// Environment variables the platform reads (language); empty: the real environment.
  EnvironmentLookup environment = {};

  int screenWidth = 1280, screenHeight = 720;
  /// Writes the seed, the screen size and every finger and key event by frame.
  std::string recordPath = {};
  /// Plays a recording back; the run's seed and size must be the recording's
  /// (engine/input/InputRecording.h: ReadReplayHeader).
  std::string replayPath = {};

  /// A PNG of the frame at `screenshotSeconds` of unscaled time; with `screenshotEvery` above
  /// 0, a numbered series.
  std::string screenshotPath = {};
  double screenshotSeconds = 0;
  double screenshotEvery = 0;
  bool quitAfterScreenshot = false;
};

/// The one composition root: every service of a run, made in one order from one RunSetup and
/// provided to the runtime, and torn down in reverse with the world first, so components
/// always go while the services they reach are still there. The executable, the tests, the
/// benches and the autoplay all run on one of these.
class Services {
 public:
  explicit Services(RunSetup setup = {});
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  /// False when the trace, the recording or the replay could not be opened; error() says why.
  /// The services are all there either way.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  const RunSetup& setup() const { return setup_; }
  Runtime& runtime() { return *runtime_; }
  Loop& loop() { return *loop_; }
  PlatformFacts& platform() { return *platform_; }
  Settings& settings() { return *settings_; }
  HttpClient& http() { return *http_; }
  Application& application() { return *application_; }
  Content& content() { return *content_; }
  AnimationSystem& animation() { return *animation_; }
  AudioModule& audio() { return *audio_; }
  AudioLibrary& audioLibrary();
  AudioBackend& audioBackend();
  RenderModule& render() { return *render_; }
  Physics2D& physics() { return *physics_; }
  Input& input() { return *input_; }
  UIInput& touches() { return *touches_; }
  Tweens& tweens() { return *tweens_; }
  bool replaying() const { return replay_ != nullptr; }

  /// Runs at shutdown after the world is gone and before any service goes (the game detaches
  /// its root registry here); the last one added runs first.
  void AtShutdown(std::function<void()> detach);

 private:
  void OpenRecordAndReplay();

  RunSetup setup_;
  std::string error_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<Loop> loop_;
  std::unique_ptr<PlatformFacts> platform_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<Application> application_;
  std::unique_ptr<Content> content_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<AudioModule> audio_;
  std::unique_ptr<RenderModule> render_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<SdlInput> sdl_;
  std::unique_ptr<UIInput> touches_;
  std::unique_ptr<OverlayPointer> overlayPointer_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<InputRecording> recording_;
  std::unique_ptr<InputReplay> replay_;
  std::vector<std::function<void()>> atShutdown_;
};

}  // namespace engine
