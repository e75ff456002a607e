#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Drawable.h"

namespace engine {

class FieldVisitor;

struct Sprite;

/// A colour at a point of a particle's life (0 born, 1 dead); between keys it blends.
struct ColorKey {
  float time = 0;
  Color color;
  void Fields(FieldVisitor& v);
};

/// Sparks, splashes, dust and stars. Particles are simulated in Update with the frame's scaled
/// time, so they run the same headless; draws come from a generator seeded from the runtime's
/// random source when the system first plays (or from `randomSeed` when that is set), so a run's
/// seed decides every particle.
class ParticleSystem : public Drawable {
 public:
  enum class Space : std::uint8_t { Local, World };
  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    void Fields(FieldVisitor& v);
  };

  // ---- main
  /// Length of one emission cycle in seconds; a looping system starts the next at its end.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetimeMin = 1, startLifetimeMax = 1;
  float startSpeedMin = 3, startSpeedMax = 3;
  float startSizeMin = 0.2f, startSizeMax = 0.2f;
  Color startColor = Color::White();
  /// World units per second squared, added to every particle's velocity (down is negative).
  Vec2 gravity{0, 0};
  Space simulationSpace = Space::Local;
  int maxParticles = 1000;
  /// The most particles one system holds whatever maxParticles says.
  static constexpr int kParticleLimit = 100000;
  /// 0: a seed drawn from the runtime's random source at the first Play.
  std::int64_t randomSeed = 0;

  // ---- emission and shape
  float rateOverTime = 10;  // particles per second
  std::vector<Burst> bursts;
  /// Direction in degrees in the object's space (90 = up) and the full opening of the cone.
  float coneDirection = 90, coneAngle = 25;
  /// Particles start anywhere within this radius of the object.
  float shapeRadius = 0;

  // ---- over lifetime
  float sizeOverLifetimeStart = 1, sizeOverLifetimeEnd = 1;  // multipliers of the start size
  std::vector<ColorKey> colorOverLifetime;                   // multiplies the start colour
  float rotationSpeed = 0;                                   // degrees per second

  // ---- look
  /// "atlas/name"; empty: square particles.
  void SetSprite(std::string name);
  BlendMode blend = BlendMode::Alpha;

  // ---- control
  /// Starts (or resumes) emitting; with children, every ParticleSystem below does too.
  void Play(bool withChildren = true);
  /// Stops emitting; live particles finish their lives (or vanish with `clear`).
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  /// Emits `count` particles at once.
  void Emit(int count);
  /// Emitting, or particles still alive.
  bool isPlaying() const { return playing_ || (!particles_.empty() && emittedOnce_); }
  bool isEmitting() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Simulates `seconds` as the loop would (tests and benches); splits long steps.
  void Simulate(float seconds);

  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 0.2f, rotation = 0;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void Fields(FieldVisitor& v);

  void Start() override;
  void Update() override;
  bool WorldBounds(Bounds2& out) const override;
  void Draw(DrawList& list) override;
  void ListTextures(std::vector<TextureId>& out) const override;

 private:
  void Step(float dt);
  void Spawn(int count);
  int ParticleRoom() const;
  void SeedIfNeeded();
  Color ColorAt(float t) const;

  std::vector<Particle> particles_;
  Random rng_;
  bool seeded_ = false, playing_ = false, emittedOnce_ = false;
  float cycleTime_ = 0, emitDebt_ = 0;
  std::string spriteName_;
  const Sprite* sprite_ = nullptr;
  std::string lookedName_;
  Bounds2 bounds_{};
  bool hasBounds_ = false;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<ParticleSystem::Space> {
  static constexpr std::pair<ParticleSystem::Space, const char*> kValues[] = {
      {ParticleSystem::Space::Local, "Local"}, {ParticleSystem::Space::World, "World"}};
};
template <>
struct EnumNames<BlendMode> {
  static constexpr std::pair<BlendMode, const char*> kValues[] = {
      {BlendMode::Alpha, "Alpha"}, {BlendMode::Additive, "Additive"}};
};

}  // namespace engine
