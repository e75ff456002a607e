#include "engine/render/RenderModule.h"

#include <SDL.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/AnimatedProperties.h"
#include "engine/render/Canvas.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"

namespace engine {

std::string RenderModule::DefaultResourceDir() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? base : "./";
  SDL_free(base);
  return dir + "data/resources";
}

RenderModule::RenderModule(Runtime& runtime, RenderSetup setup)
    : runtime_(runtime), setup_(std::move(setup)) {
  if (setup_.resourceDir.empty()) setup_.resourceDir = DefaultResourceDir();
  renderer_ = std::make_unique<Renderer>(runtime, setup_.resourceDir, setup_.width, setup_.height);
  system_ = runtime.AddSystem(Phase::Render, [this] { Frame(); });
}

RenderModule::~RenderModule() {
  runtime_.RemoveSystem(system_);
  canvas_.reset();
  renderer_.reset();
}

void RenderModule::AttachCanvas(std::unique_ptr<Canvas> canvas) {
  canvas_ = std::move(canvas);
  if (canvas_) renderer_->SetScreenSize(canvas_->width(), canvas_->height());
}

void RenderModule::Frame() {
  // Animator clips key render properties; the animation service may come after this module.
  if (auto* animation = runtime_.Get<AnimationSystem>(); animation && animation != propertiesFor_) {
    RegisterRenderProperties(*animation);
    propertiesFor_ = animation;
  }
  Renderer& r = *renderer_;
  r.UpdateVisibility();
  const bool shotDue = !setup_.screenshotPath.empty() && !screenshotWritten_ &&
                       runtime_.time.time + 1e-9 >= setup_.screenshotSeconds;
  if (canvas_) {
    r.DrawFrame(*canvas_);
    if (shotDue) {
      screenshotWritten_ = true;
      if (canvas_->SavePng(setup_.screenshotPath))
        runtime_.log.Info("Screenshot written: " + setup_.screenshotPath);
    }
    canvas_->Present();
  } else if (shotDue) {
    screenshotWritten_ = true;
    // The one frame of a headless run that is drawn: software renderer on a surface.
    if (auto shot =
            Canvas::Offscreen(runtime_.log, r.textures(), r.screenWidth(), r.screenHeight())) {
      r.DrawFrame(*shot);
      if (shot->SavePng(setup_.screenshotPath))
        runtime_.log.Info("Screenshot written: " + setup_.screenshotPath);
    }
  }
  if (screenshotWritten_ && shotDue && setup_.quitAfterScreenshot) runtime_.RequestQuit();
  r.overlay().EndFrame();
  r.text().EndFrame();
}

}  // namespace engine
