#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Object;

/// How a body moves: pushed by forces and contacts, moved only by its velocity, or fixed.
enum class BodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D { Force, Impulse };

/// Axes a dynamic body may not move or turn about (bit flags).
enum RigidbodyConstraints2D : std::uint8_t {
  kFreezeNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezeRotation = 4,
  kFreezePosition = kFreezePositionX | kFreezePositionY,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// Layers and masks: 32 layers, a mask has bit N set for layer N.
inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
/// Objects under the UI root live on this layer; it collides with nothing, only touches find it.
inline constexpr int kUiLayer = 5;

struct ContactPoint2D {
  /// World position of the contact.
  Vec2 point;
  /// Unit normal pointing from the other collider towards this one.
  Vec2 normal;
  /// Negative when the shapes overlap, in world units.
  float separation = 0;
};

/// What a collision callback receives. `collider` is the OTHER side's collider and
/// `otherCollider` this side's own, as game code written against this kind of engine expects.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;       // the other side's body, or null (static collider)
  Rigidbody2D* otherRigidbody = nullptr;  // this side's body, or null
  Object* gameObject = nullptr;           // the other collider's object
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;
  /// Velocity of the other side relative to this side, world units per second.
  Vec2 relativeVelocity;

  Vec2 normal() const { return contactCount > 0 ? contacts[0].normal : Vec2{}; }
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  /// World units from the ray's origin.
  float distance = 0;
  /// Fraction of the ray's length.
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<BodyType2D> {
  static constexpr std::pair<BodyType2D, const char*> kValues[] = {
      {BodyType2D::Dynamic, "Dynamic"},
      {BodyType2D::Kinematic, "Kinematic"},
      {BodyType2D::Static, "Static"}};
};

}  // namespace engine
