#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Runtime;
class Renderer;
class Canvas;
class AnimationSystem;

/// How a run draws: the screen size, where the atlases are, and an optional screenshot.
struct RenderSetup {
  /// Holds Atlases/ (build/data/resources); empty: DefaultResourceDir().
  std::string resourceDir;
  int width = 1280, height = 720;
  /// Writes the frame at `screenshotSeconds` of unscaled time (Time::unscaledTime: simulated in
  /// a headless run, whatever the time scale) to this PNG (offscreen, software, no window)
  /// unless a window canvas is attached, which is then read back.
  std::string screenshotPath;
  double screenshotSeconds = 0;
  /// Above 0: a series, one screenshot every this many seconds of unscaled time from
  /// `screenshotSeconds` on, each written to ScreenshotPath(screenshotPath, n).
  double screenshotEvery = 0;
  /// Ask the runtime to quit once the screenshot is written (runs with no other end; never
  /// for a series).
  bool quitAfterScreenshot = false;
};

/// The file of picture `index` of a series: the first "%d" or "%0Nd" in `pattern` becomes the
/// number ("shots/e01_%03d.png", 7 -> "shots/e01_007.png"); a pattern without one gets "_007"
/// before its extension.
std::string ScreenshotPath(const std::string& pattern, int index);

/// The render side of a run: makes the Renderer service and plugs it into Phase::Render.
/// Every frame it updates visibility; it draws only with a canvas (a window attached with
/// AttachCanvas) or on the screenshot frame, so a plain headless run never rasterises.
class RenderModule {
 public:
  RenderModule(Runtime& runtime, RenderSetup setup);
  ~RenderModule();
  RenderModule(const RenderModule&) = delete;
  RenderModule& operator=(const RenderModule&) = delete;

  Renderer& renderer() { return *renderer_; }
  /// A window's canvas: every frame is drawn and presented, and scene loads make their pages
  /// on it before their scene is shown.
  void AttachCanvas(std::unique_ptr<Canvas> canvas);
  Canvas* canvas() { return canvas_.get(); }
  bool screenshotWritten() const { return screenshotWritten_; }
  /// Pictures written so far (a series writes more than one).
  int screenshotsWritten() const { return screenshotsWritten_; }

  /// build/data/resources next to the executable.
  static std::string DefaultResourceDir();

 private:
  void Frame();

  Runtime& runtime_;
  RenderSetup setup_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Canvas> canvas_;
  /// The offscreen canvas of headless screenshots, made once for a whole series (with the
  /// pictures it has uploaded) rather than anew for each picture.
  std::unique_ptr<Canvas> shotCanvas_;
  std::uint32_t system_ = 0;
  std::uint32_t preparer_ = 0;  // with the Scenes service: the pages a load makes ready
  bool screenshotWritten_ = false;
  int screenshotsWritten_ = 0;
  /// Number of the next picture of a series; its time is screenshotSeconds + n * screenshotEvery.
  int nextShot_ = 0;
  const AnimationSystem* propertiesFor_ = nullptr;
  std::string scene_;  // the active scene at the last frame
};

}  // namespace engine
