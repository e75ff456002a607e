/*
 * Draws a white full-screen overlay whose alpha moves toward 0 or 1. The static calls find or
 * create the component, and Begin sets its starting alpha and direction; LateUpdate then carries
 * the fade frame by frame, with nothing to call at the end.
 */
#include "src/level/FadeScene.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"

namespace game {

namespace {
constexpr const char* kObjectName = "Fade Scene";
}

FadeScene* FadeScene::Find(engine::Runtime& runtime) {
  return runtime.world().FindObjectOfType<FadeScene>(true);
}

FadeScene* FadeScene::Instance(engine::Runtime& runtime) {
  if (FadeScene* found = Find(runtime)) return found;
  engine::Object* holder = runtime.world().CreateObject(kObjectName);
  runtime.world().DontDestroyOnLoad(holder);
  return holder->AddComponent<FadeScene>();
}

// Each fade starts from its own fixed alpha, even when it cuts off one still running.
void FadeScene::FadeToWhite(engine::Runtime& runtime) { Instance(runtime)->Begin(0, +1); }
void FadeScene::FadeFromWhite(engine::Runtime& runtime) { Instance(runtime)->Begin(1, -1); }

void FadeScene::Begin(float alpha, float direction) {
  // Repeated here because Find may return a component that Instance did not create and so did not
  // mark.
  world().DontDestroyOnLoad(&object());
  color_ = engine::Color(1, 1, 1, alpha);
  direction_ = direction;
  // A fresh white pixel each fade, as the old one may have gone with a renderer reset.
  ReleaseTexture();
  if (auto* renderer = runtime().Get<engine::Renderer>())
    texture_ = renderer->textures().FromPixels(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
}

// At 60 frames a second each frame moves alpha by 3 / 60 = 0.05, so about 20 frames finish a fade;
// the clamp then holds it at its end.
void FadeScene::LateUpdate() {
  // The overlay pass: advance by this frame's scaled step, so a paused game holds its fade.
  color_.a = std::clamp(color_.a + direction_ * kSpeed * runtime().time.deltaTime, 0.0f, 1.0f);
  auto* renderer = runtime().Get<engine::Renderer>();
  if (!renderer || color_.a <= 0) return;
  const engine::ScreenRect screen{0, 0, static_cast<float>(renderer->screenWidth()),
                                  static_cast<float>(renderer->screenHeight())};
  // The handle may have gone with a renderer reset during the fade; the plain rectangle then takes
  // over in the same colour.
  if (texture_ && renderer->textures().Exists(texture_))
    renderer->overlay().DrawTexture(screen, texture_, color_);
  else
    renderer->overlay().DrawRect(screen, color_);
}

void FadeScene::OnDestroy() { ReleaseTexture(); }

void FadeScene::ReleaseTexture() {
  if (!texture_) return;
  if (auto* renderer = runtime().Get<engine::Renderer>())
    if (renderer->textures().Exists(texture_)) renderer->textures().Release(texture_);
  texture_ = 0;
}

}  // namespace game
