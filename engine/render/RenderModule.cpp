#include "engine/render/RenderModule.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/AnimatedProperties.h"
#include "engine/render/Canvas.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScenePages.h"
#include "engine/render/TextCache.h"
#include "engine/render/Textures.h"
#include "engine/scene/Scenes.h"

namespace engine {

std::string RenderModule::DefaultResourceDir() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? base : "./";
  SDL_free(base);
  return dir + "data/resources";
}

std::string ScreenshotPath(const std::string& pattern, int index) {
  // Only a plain "%d" or "%0Nd" is a placeholder: the pattern is never given to printf.
  for (std::size_t at = pattern.find('%'); at != std::string::npos;
       at = pattern.find('%', at + 1)) {
    std::size_t i = at + 1;
    int width = 0;
    if (i < pattern.size() && pattern[i] == '0') {
      ++i;
      while (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i])) &&
             width < 10)
        width = width * 10 + (pattern[i++] - '0');
    }
    if (i < pattern.size() && pattern[i] == 'd') {
      char number[32];
      std::snprintf(number, sizeof number, "%0*d", width, index);
      return pattern.substr(0, at) + number + pattern.substr(i + 1);
    }
  }
  char number[32];
  std::snprintf(number, sizeof number, "_%03d", index);
  const std::size_t slash = pattern.find_last_of('/');
  const std::size_t dot = pattern.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return pattern + number;
  return pattern.substr(0, dot) + number + pattern.substr(dot);
}

RenderModule::RenderModule(Runtime& runtime, RenderSetup setup)
    : runtime_(runtime), setup_(std::move(setup)) {
  if (setup_.resourceDir.empty()) setup_.resourceDir = DefaultResourceDir();
  renderer_ = std::make_unique<Renderer>(runtime, setup_.resourceDir, setup_.width, setup_.height);
  system_ = runtime.AddSystem(Phase::Render, [this] { Frame(); });
  if (auto* scenes = runtime.Get<Scenes>())
    preparer_ = scenes->AddPreparer([this](const Scenes::Preparation& p) {
      return renderer_->pages().Prepare(p.tops, p.first, p.wholeFrame);
    });
}

RenderModule::~RenderModule() {
  runtime_.RemoveSystem(system_);
  if (auto* scenes = runtime_.Get<Scenes>(); scenes && preparer_) scenes->RemovePreparer(preparer_);
  shotCanvas_.reset();
  canvas_.reset();
  renderer_.reset();
}

void RenderModule::AttachCanvas(std::unique_ptr<Canvas> canvas) {
  canvas_ = std::move(canvas);
  renderer_->textures().canvas = canvas_.get();
  if (canvas_) renderer_->SetScreenSize(canvas_->width(), canvas_->height());
}

void RenderModule::Frame() {
  // Animator clips key render properties; the animation service may come after this module.
  if (auto* animation = runtime_.Get<AnimationSystem>(); animation && animation != propertiesFor_) {
    RegisterRenderProperties(*animation);
    propertiesFor_ = animation;
  }
  Renderer& r = *renderer_;
  if (const auto* scenes = runtime_.Get<Scenes>(); scenes && scenes->activeScene() != scene_) {
    scene_ = scenes->activeScene();
    r.NoteSceneSwitch();
  }
  r.UpdateVisibility();
  // Pictures go by the unscaled clock: a paused game (time scale 0) still reaches them, and a
  // headless run waiting for one always ends.
  const double now = runtime_.time.unscaledTime;
  const bool series = setup_.screenshotEvery > 0;
  const double shotTime =
      setup_.screenshotSeconds + (series ? nextShot_ * setup_.screenshotEvery : 0);
  const bool shotDue =
      !setup_.screenshotPath.empty() && (series || !screenshotWritten_) && now + 1e-9 >= shotTime;
  std::string path = setup_.screenshotPath;
  if (shotDue) {
    screenshotWritten_ = true;
    if (series) {
      // Numbered by the last time it has reached: a frame longer than the spacing skips the
      // pictures it passed, so a number always tells the time.
      const int index = static_cast<int>(
          std::floor((now + 1e-9 - setup_.screenshotSeconds) / setup_.screenshotEvery));
      path = ScreenshotPath(setup_.screenshotPath, index);
      nextShot_ = index + 1;
    }
  }
  bool saved = false;
  if (canvas_) {
    r.DrawFrame(*canvas_);
    if (shotDue) saved = canvas_->SavePng(path);
    canvas_->Present();
  } else if (shotDue) {
    // The frames of a headless run that are drawn: software renderer on a surface.
    if (!shotCanvas_)
      shotCanvas_ =
          Canvas::Offscreen(runtime_.log, r.textures(), r.screenWidth(), r.screenHeight());
    else
      shotCanvas_->Resize(r.screenWidth(), r.screenHeight());
    if (shotCanvas_) {
      r.DrawFrame(*shotCanvas_);
      saved = shotCanvas_->SavePng(path);
    }
  }
  if (saved) {
    ++screenshotsWritten_;
    runtime_.log.Info("Screenshot written: " + path);
  }
  if (shotDue && !series && setup_.quitAfterScreenshot) runtime_.RequestQuit();
  r.overlay().EndFrame();
  r.text().EndFrame();
}

}  // namespace engine
