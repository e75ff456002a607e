#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/scene/FieldVisitor.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace game {

/// Where a button goes on a screen wider than 2:1.
enum class WideScreenSlot : std::int32_t { None = 0, Home = 1, Ad = 2, AdClose = 3, Rate = 4 };

/// Wide-screen detection (nothing to do with collisions): small layout fixes for very wide
/// screens (aspect strictly above 2).
class Detection {
 public:
  /// Width over height of the main camera (the screen, when there is no camera).
  static float Aspect(const engine::Runtime& runtime);
  static bool IsWideScreen(const engine::Runtime& runtime) { return Aspect(runtime) > 2.0f; }

  /// Runs `action` on a wide screen. Without a runtime, the game's own.
  static void IfWideScreen(const std::function<void()>& action);
  static void IfWideScreen(const engine::Runtime& runtime, const std::function<void()>& action);
  static void PlaceForWideScreen(engine::Object& object, WideScreenSlot slot);
  /// Sets the object's local x for the slot, keeping y and z; other slots leave it alone.
  static void Place(engine::Object& object, WideScreenSlot slot);
};

}  // namespace game

template <>
struct engine::EnumNames<game::WideScreenSlot> {
  static constexpr std::pair<game::WideScreenSlot, const char*> kValues[] = {
      {game::WideScreenSlot::None, "None"},
      {game::WideScreenSlot::Home, "Home"},
      {game::WideScreenSlot::Ad, "Ad"},
      {game::WideScreenSlot::AdClose, "AdClose"},
      {game::WideScreenSlot::Rate, "Rate"}};
};
