#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace game {

/// The white fade between scenes: a full-screen overlay on the survivor "Fade Scene", driven only
/// by the level manager. A fade runs by itself for 1/3 s of scaled time and then holds its end
/// state; after a fade from white it goes on drawing at alpha 0, which shows nothing.
class FadeScene : public engine::Behaviour {
 public:
  /// Alpha change per second of scaled time: a whole fade lasts 1/3 s.
  static constexpr float kSpeed = 3.0f;

  /// The overlay of this runtime; makes the "Fade Scene" object when there is none.
  static FadeScene* Instance(engine::Runtime& runtime);
  /// The overlay when it exists, without making one.
  static FadeScene* Find(engine::Runtime& runtime);
  /// From clear to white (alpha 0, direction +1). Returns at once.
  static void FadeToWhite(engine::Runtime& runtime);
  /// From white to clear (alpha 1, direction -1). Returns at once.
  static void FadeFromWhite(engine::Runtime& runtime);

  void LateUpdate() override;
  void OnDestroy() override;

  float alpha() const { return color_.a; }
  float direction() const { return direction_; }
  /// Whether the screen is covered by full white now.
  bool fullyWhite() const { return color_.a >= 1.0f; }
  /// The 1 x 1 white texture of the current fade (0 without a renderer).
  std::uint32_t texture() const { return texture_; }

 private:
  void Begin(float alpha, float direction);
  void ReleaseTexture();

  engine::Color color_ = engine::Color(1, 1, 1, 0);
  float direction_ = 0;
  std::uint32_t texture_ = 0;
};

}  // namespace game
