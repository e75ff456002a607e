/*
 * Emits particles over a repeating or single cycle, moves them and draws each as a rotated, tinted
 * square. Update runs Step with the frame's time: Step first spawns what the rate and bursts owe,
 * then ages, moves and removes particles. Update then refreshes the box that WorldBounds reports,
 * while Draw builds the quads from the current particles. Play, Emit and Simulate seed the
 * generator before anything is spawned. Positions are kept in local or world space as
 * simulationSpace says, and Spawn, Step, Update and Draw each have to respect that choice.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void ParticleSystem::SetSprite(std::string name) { spriteName_ = std::move(name); }

void ColorKey::Fields(FieldVisitor& v) {
  v("time", time);
  v("color", color);
}

void ParticleSystem::Burst::Fields(FieldVisitor& v) {
  v("time", time);
  v("count", count);
}

void ParticleSystem::Fields(FieldVisitor& v) {
  DrawableFields(v);
  v("duration", duration);
  v("looping", looping);
  v("playOnAwake", playOnAwake);
  v("startLifetimeMin", startLifetimeMin);
  v("startLifetimeMax", startLifetimeMax);
  v("startSpeedMin", startSpeedMin);
  v("startSpeedMax", startSpeedMax);
  v("startSizeMin", startSizeMin);
  v("startSizeMax", startSizeMax);
  v("startColor", startColor);
  v("gravity", gravity);
  v("simulationSpace", simulationSpace);
  v("maxParticles", maxParticles);
  v("randomSeed", randomSeed);
  v("rateOverTime", rateOverTime);
  v("bursts", bursts);
  v("coneDirection", coneDirection);
  v("coneAngle", coneAngle);
  v("shapeRadius", shapeRadius);
  v("sizeOverLifetimeStart", sizeOverLifetimeStart);
  v("sizeOverLifetimeEnd", sizeOverLifetimeEnd);
  v("colorOverLifetime", colorOverLifetime);
  v("rotationSpeed", rotationSpeed);
  v("sprite", spriteName_);
  v("blend", blend);
}

// Seeds once for the life of the component, so changing randomSeed after the first Play, Emit or
// Simulate has no effect.
void ParticleSystem::SeedIfNeeded() {
  if (seeded_) return;
  seeded_ = true;
  rng_.Seed(randomSeed ? static_cast<std::uint64_t>(randomSeed) : runtime().random.NextU64());
}

void ParticleSystem::Start() {
  // A system already played or emitted into before Start is left as it is, even if it was stopped
  // again.
  if (playOnAwake && !emittedOnce_) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  SeedIfNeeded();
  // Calling Play while already playing leaves the cycle alone; after a Stop, a new cycle begins at
  // 0 and live particles stay.
  if (!playing_) {
    playing_ = true;
    emittedOnce_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 go out with the first step.
  }
  // Children get false because the list already reaches nested systems; passing true would visit
  // them repeatedly.
  if (withChildren)
    for (auto* child : object().GetComponentsInChildren<ParticleSystem>())
      if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
  if (withChildren)
    for (auto* child : object().GetComponentsInChildren<ParticleSystem>())
      if (child != this) child->Stop(false, clear);
}

// Removes the particles without stopping emission, and drops the box at once rather than at the
// next Update.
void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  hasBounds_ = false;
  if (withChildren)
    for (auto* child : object().GetComponentsInChildren<ParticleSystem>())
      if (child != this) child->Clear(false);
}

void ParticleSystem::Emit(int count) {
  SeedIfNeeded();
  // Marks the system as used, so isPlaying holds while these particles live even if it never
  // played.
  emittedOnce_ = true;
  Spawn(count);
}

int ParticleSystem::ParticleRoom() const { return std::clamp(maxParticles, 0, kParticleLimit); }

void ParticleSystem::Spawn(int count) {
  const Affine2 m = Affine2::Of(transform());
  const bool world = simulationSpace == Space::World;
  // Particles beyond the room are dropped, not queued. The order of random draws below is part of
  // what a seed means: adding or moving one changes the particles that follow.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < ParticleRoom(); ++i) {
    Particle p;
    // coneAngle is the full opening: direction 90 with angle 25 gives 77.5 to 102.5 degrees.
    const float angle =
        (coneDirection + rng_.Range(-coneAngle * 0.5f, coneAngle * 0.5f)) * Mathf::kDeg2Rad;
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    Vec2 offset{};
    if (shapeRadius > 0) {
      const float a = rng_.Range(0.0f, 2 * Mathf::kPi);
      // The square root spreads particles evenly over the disc instead of crowding its centre: a
      // draw of 0.25 gives half the radius, the circle holding a quarter of the area.
      const float r = shapeRadius * std::sqrt(rng_.Value());
      offset = Vec2{std::cos(a), std::sin(a)} * r;
    }
    const float speed = rng_.Range(startSpeedMin, startSpeedMax);
    // The floor keeps Draw's age / lifetime from dividing by zero.
    p.lifetime = std::max(rng_.Range(startLifetimeMin, startLifetimeMax), 1e-3f);
    p.size = rng_.Range(startSizeMin, startSizeMax);
    p.color = startColor;
    if (world) {
      p.position = m.Apply(offset);
      // Subtracting the origin leaves only the object's rotation and scale; otherwise its position
      // would leak into the velocity.
      p.velocity = (m.Apply(dir) - m.origin) * speed;
    } else {
      p.position = offset;
      p.velocity = dir * speed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::Step(float dt) {
  if (dt <= 0) return;
  // Emission walks the cycle piece by piece, so a step across the end of a looping cycle
  // also fires the next cycle's early bursts.
  float left = dt;
  // Limits a step to 64 pieces, so a tiny duration cannot stall the frame. Emission beyond that is
  // skipped, while the motion below still covers the whole dt.
  int guard = 0;
  while (playing_ && left > 0 && guard++ < 64) {
    // With duration 5 and cycleTime_ 4.9, a looping step of 0.3 runs as 0.1 and then 0.2 of the
    // next cycle. A duration of 0 or less means one cycle without end.
    const float span = duration > 0 ? std::min(left, duration - cycleTime_) : left;
    const float from = cycleTime_, to = cycleTime_ + span;
    // The range includes from but not to, so a burst on the border of two pieces fires once.
    for (const Burst& b : bursts)
      if (b.time >= from && b.time < to) Spawn(b.count);
    // Never more owed than there is room for: a huge or broken rate must not overflow the count.
    const float owed = emitDebt_ + rateOverTime * span;
    // The fraction is carried over: rate 10 with steps of 0.04 owes 0.4, 0.8, then 1.2, which
    // spawns one and leaves 0.2. A NaN fails the comparison and becomes 0.
    emitDebt_ = owed > 0 ? std::min(owed, static_cast<float>(ParticleRoom())) : 0;
    const int n = static_cast<int>(emitDebt_);
    if (n > 0) {
      Spawn(n);
      emitDebt_ -= static_cast<float>(n);
    }
    cycleTime_ = to;
    left -= span;
    if (duration > 0 && cycleTime_ >= duration) {
      if (looping)
        cycleTime_ = 0;
      else
        playing_ = false;
    }
  }
  // Gravity in local space is turned into the object's axes, so it always pulls down.
  Vec2 g = gravity;
  if (simulationSpace == Space::Local) {
    const Affine2 m = Affine2::Of(transform());
    // Solves the 2x2 system by its determinant. For an object turned 90 degrees, gravity (0, -10)
    // becomes (-10, 0) locally, which points down again in the world. A nearly flat transform has
    // no usable inverse and keeps gravity unchanged.
    const float det = m.ex.x * m.ey.y - m.ey.x * m.ex.y;
    if (std::fabs(det) > 1e-9f)
      g = Vec2{(m.ey.y * gravity.x - m.ey.x * gravity.y) / det,
               (-m.ex.y * gravity.x + m.ex.x * gravity.y) / det};
  }
  const Vec2 dv = g * dt;
  const float spin = rotationSpeed * dt;
  // Survivors are moved forward in place, which keeps their order and so their drawing order.
  // Particles spawned above are included and move by the full dt.
  std::size_t out = 0;
  const std::size_t n = particles_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Velocity is updated before position, so the new speed already counts in this step.
    p.velocity += dv;
    p.position += p.velocity * dt;
    p.rotation += spin;
    if (out != i) particles_[out] = p;
    ++out;
  }
  particles_.resize(out);
}

void ParticleSystem::Simulate(float seconds) {
  SeedIfNeeded();
  while (seconds > 0) {
    // 0.12 seconds runs as 0.05, 0.05 and 0.02. Particles born in one step all move by that whole
    // step, so a single long one would bunch them together.
    const float dt = std::min(seconds, 0.05f);
    Step(dt);
    seconds -= dt;
  }
}

void ParticleSystem::Update() {
  Step(time().deltaTime);
  hasBounds_ = !particles_.empty();
  if (!hasBounds_) return;
  // The box of the simulated positions, padded by the largest particle, then taken to the world.
  Vec2 lo = particles_[0].position, hi = lo;
  float size = 0;
  for (const Particle& p : particles_) {
    lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
    hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    size = std::max(size, p.size);
  }
  // A square's corner lies 0.707 of its size from the centre, so 0.75 covers any rotation: size
  // 0.2 needs 0.141 and gets 0.15.
  const float pad = 0.75f * size * std::max(sizeOverLifetimeStart, sizeOverLifetimeEnd);
  lo -= Vec2{pad, pad};
  hi += Vec2{pad, pad};
  if (simulationSpace == Space::World) {
    bounds_ = {lo, hi};
    return;
  }
  const Affine2 m = Affine2::Of(transform());
  // All four corners are mapped, because under rotation lo and hi alone need not span the box.
  bounds_ = Bounds2::At(m.Apply(lo));
  bounds_.Encapsulate(m.Apply({hi.x, lo.y}));
  bounds_.Encapsulate(m.Apply(hi));
  bounds_.Encapsulate(m.Apply({lo.x, hi.y}));
}

bool ParticleSystem::WorldBounds(Bounds2& out) const {
  if (!hasBounds_) return false;
  out = bounds_;
  return true;
}

// Expects keys in ascending time and holds the end colours outside them. Between keys at 0.2 and
// 0.6, t = 0.3 blends by 0.25. Two keys at the same time make a sudden colour change.
Color ParticleSystem::ColorAt(float t) const {
  if (colorOverLifetime.empty()) return Color::White();
  if (t <= colorOverLifetime.front().time) return colorOverLifetime.front().color;
  for (std::size_t i = 1; i < colorOverLifetime.size(); ++i) {
    const ColorKey& a = colorOverLifetime[i - 1];
    const ColorKey& b = colorOverLifetime[i];
    if (t <= b.time)
      return Lerp(a.color, b.color, b.time > a.time ? (t - a.time) / (b.time - a.time) : 1);
  }
  return colorOverLifetime.back().color;
}

void ParticleSystem::ListTextures(std::vector<TextureId>& out) const {
  // Looks the sprite up directly, because this const method cannot fill the cache that Draw uses.
  Renderer* r = spriteName_.empty() ? nullptr : runtime().Get<Renderer>();
  if (const Sprite* s = r ? r->FindSprite(spriteName_) : nullptr) out.push_back(s->texture);
}

void ParticleSystem::Draw(DrawList& list) {
  if (particles_.empty()) return;
  if (spriteName_ != lookedName_) {
    lookedName_ = spriteName_;
    sprite_ = nullptr;
    if (Renderer* r = runtime().Get<Renderer>(); r && !spriteName_.empty())
      sprite_ = r->FindSprite(spriteName_);
  }
  Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  if (sprite_) sprite_->Uvs(uv);
  const bool world = simulationSpace == Space::World;
  // World-space particles already hold world positions, so the object's transform must not be
  // applied again.
  const Affine2 m = world ? Affine2{} : Affine2::Of(transform());
  // The longer axis sets the size, so particles stay square under uneven scale: axes of 2 and 1
  // give 2.
  const float scale = world ? 1.0f : std::max(std::fabs(m.ex.Length()), std::fabs(m.ey.Length()));
  vertices_.clear();
  indices_.clear();
  vertices_.reserve(particles_.size() * 4);
  indices_.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    const float half =
        0.5f * p.size * scale * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, t);
    const Color k = ColorAt(t);
    const Color c{p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
    const Vec2 centre = m.Apply(p.position);
    const float rad = p.rotation * Mathf::kDeg2Rad;
    // ax is the rotated half-width and ay is the same vector turned 90 degrees; adding and
    // subtracting them gives the corners.
    const Vec2 ax = Vec2{std::cos(rad), std::sin(rad)} * half;
    const Vec2 ay{-ax.y, ax.x};
    // Each particle owns four vertices: the third starts at 8 and uses 8, 9, 10 and 8, 10, 11.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({centre - ax - ay, c, uv[0]});
    vertices_.push_back({centre + ax - ay, c, uv[1]});
    vertices_.push_back({centre + ax + ay, c, uv[2]});
    vertices_.push_back({centre - ax + ay, c, uv[3]});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  DrawState state;
  state.key = key();
  state.texture = sprite_ ? sprite_->texture : 0;
  state.blend = blend;
  list.AddTriangles(state, vertices_, indices_);
}

}  // namespace engine
