#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/mechanisms/WaterSurface.h"

namespace engine {
class Collider2D;
class LineRenderer;
class MeshRenderer;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class FloatingObject;

/// Animation water only ripples; Interaction water also splashes, sounds and floats things.
enum class WaterType { Animation = 0, Interaction = 1 };

/// A body of water: a mesh whose top edge is a row of spring-connected nodes. Bodies falling in
/// make it ripple and splash; bodies with a floating marker float in it.
///
/// Content gives only the outline (shape, size, edge count) and the tuning; the nodes, the
/// mesh, the surface line, the colliders and the splash detectors are made when it wakes, so
/// a changed size or edge count can never leave stale arrays behind.
class Water : public engine::Behaviour {
 public:
  /// Impact velocity is scaled by this before it is clamped (to ±0.05 × `_MaxVelocity`).
  static constexpr float kImpactScale = 0.1f;
  static constexpr float kClampShare = 0.05f;
  static constexpr float kIntoWaterVolumePerSpeed = 0.05f;
  static constexpr float kSplashVolumePerLifetime = 0.5f;
  static constexpr int kSettlingSteps = 60;
  /// Width of the lighter line along the surface, world units.
  static constexpr float kSurfaceLineWidth = 0.12f;

  WaterType m_Type = WaterType::Interaction;
  WaterShape m_Shape = WaterShape::Rectangle;
  engine::Color m_Color{0.22f, 0.74f, 0.97f, 0.85f};
  engine::Vec2 m_Size{10, 3};
  int m_EdgeCount = 50;
  int m_MaxActiveNodes = 200;
  float m_Tension = 0.02f;
  float m_Damping = 0.04f;
  float m_Spread = 0.05f;
  int m_IdleWaveNum = 0;
  float m_IdleWaveForce = 0;
  float m_IdleWavesSpeed = 0;
  /// An inactive particle object copied for each splash; none: no splashes.
  engine::Ref<engine::Object> m_Splash;
  float m_SplashRate = 0.1f;
  std::vector<std::string> m_SplashAudio;
  std::string m_IntoWaterAudio;
  engine::Vec2 m_VelocityScale{1, 1};
  engine::Vec2 m_MaxVelocity{30, 30};
  bool m_UsePhysics = true;
  float m_Drag = 0.4f;
  float m_AngularDrag = 0.1f;

  void Fields(engine::FieldVisitor& v) {
    v("_Type", m_Type);
    v("_Shape", m_Shape);
    v("_Color", m_Color);
    v("_Size", m_Size);
    v("_EdgeCount", m_EdgeCount);
    v("_MaxActiveNodes", m_MaxActiveNodes);
    v("_Tension", m_Tension);
    v("_Damping", m_Damping);
    v("_Spread", m_Spread);
    v("_IdleWaveNum", m_IdleWaveNum);
    v("_IdleWaveForce", m_IdleWaveForce);
    v("_IdleWavesSpeed", m_IdleWavesSpeed);
    v("_Splash", m_Splash);
    v("_SplashRate", m_SplashRate);
    v("_SplashAudio", m_SplashAudio);
    v("_IntoWaterAudio", m_IntoWaterAudio);
    v("_VelocityScale", m_VelocityScale);
    v("_MaxVelocity", m_MaxVelocity);
    v("_UsePhysics", m_UsePhysics);
    v("_Drag", m_Drag);
    v("_AngularDrag", m_AngularDrag);
  }

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  /// An impact at local x with a body's velocity (from a detector).
  void Splash(float x, engine::Vec2 velocity);

  /// Local y of the still surface line, and its world y.
  float TopLine() const { return m_Size.y / 2; }
  float WorldTopLine() const;

  const WaterSurface& surface() const { return surface_; }
  WaterSurface& surface() { return surface_; }
  /// The water was made: a sound size and at least one segment.
  bool built() const { return built_; }
  const std::vector<engine::Ref<engine::Rigidbody2D>>& bodies() const { return bodies_; }
  int splashCount() const { return splashCount_; }
  /// Volume of the latest splash sound and of the latest entering sound (-1: none yet).
  float lastSplashVolume() const { return lastSplashVolume_; }
  float lastIntoWaterVolume() const { return lastIntoWaterVolume_; }
  const std::vector<engine::Vec2>& colliderPoints() const { return colliderPoints_; }

 private:
  void Build();
  void MakeColliders();
  void MakeMesh();
  void MakeDetectors();
  void WriteMesh();
  void Buoyancy();
  std::optional<float> CameraX();
  void PlayClip(const std::string& name, float volume);
  void SpawnSplash(int node, float cx, float cy, float lifetime);

  WaterSurface surface_;
  bool built_ = false;
  std::vector<engine::Vec2> colliderPoints_;
  float gravityMagnitude_ = 9.81f;
  std::vector<engine::Ref<engine::Rigidbody2D>> bodies_;
  std::vector<engine::Ref<FloatingObject>> floaters_;
  /// Markers already warned about (no rigid body, or a box that cannot float).
  std::vector<engine::Ref<FloatingObject>> refused_;
  engine::Ref<engine::MeshRenderer> mesh_;
  engine::Ref<engine::LineRenderer> line_;
  engine::Ref<engine::Object> camera_;
  double lastSplashSoundTime_ = -1e9;
  int splashCount_ = 0;
  float lastSplashVolume_ = -1;
  float lastIntoWaterVolume_ = -1;
};

}  // namespace game

template <>
struct engine::EnumNames<game::WaterType> {
  static constexpr std::pair<game::WaterType, const char*> kValues[] = {
      {game::WaterType::Animation, "Animation"}, {game::WaterType::Interaction, "Interaction"}};
};
