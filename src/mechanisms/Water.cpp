/*
 * Builds a body of water from its outline and tuning at start, then steps its surface on each
 * physics tick. WaterSurface owns the node heights; this component copies them into a mesh strip
 * and a line, feeds impacts back through Splash and lifts marked bodies. Start must have run
 * first, because the tick, the enter trigger and Splash do nothing until built_ is set. bodies_
 * and floaters_ are parallel lists, filled on entering and trimmed on leaving, and Buoyancy pairs
 * them by index.
 */
#include "src/mechanisms/Water.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/mechanisms/FloatingObject.h"
#include "src/mechanisms/WaterDetector.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrResource.h"
#include "src/services/ResourceRoot.h"

namespace game {

namespace {
// Build destroys each child found under this name before MakeDetectors makes new ones, so an
// unrelated child must not use it.
constexpr const char* kTriggerName = "Trigger";
constexpr const char* kSurfaceName = "Surface";
constexpr float kDepthShade = 0.72f;
constexpr float kLineLighten = 0.55f;
constexpr float kSoundGapMin = 0.15f, kSoundGapMax = 0.3f;

engine::Color Shade(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

/// Degrees mapped to (−180, 180].
float SignedAngle(float degrees) {
  // fmod keeps the sign of its first argument, so the remainder can lie on either side of zero and
  // both corrections are needed: 270 gives -90, -270 gives 90.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}
}  // namespace

void Water::Start() {
  if (auto* physics = runtime().Get<engine::Physics2D>())
    gravityMagnitude_ = std::fabs(physics->gravity().y);
  if (engine::Object* cam = world().FindWithTag(Tag::kMainCamera)) camera_ = cam;
  Build();
}

void Water::Build() {
  int edges = m_EdgeCount;
  if (edges < 1) {
    log().Warning("Water " + object().name() + ": edge count " + std::to_string(edges) +
                  " is below 1; one segment is used");
    edges = 1;
  }
  // Written as negated comparisons so that NaN is refused as well. built_ stays false, which keeps
  // the tick and the triggers idle.
  if (!(m_Size.x > 0) || !(m_Size.y > 0)) {
    log().Warning("Water " + object().name() + ": size must be positive; the water is left out");
    return;
  }
  WaterTuning tuning;
  tuning.maxActiveNodes = m_MaxActiveNodes;
  tuning.tension = m_Tension;
  tuning.damping = m_Damping;
  tuning.spread = m_Spread;
  tuning.idleWaveNum = m_IdleWaveNum;
  tuning.idleWaveForce = m_IdleWaveForce;
  tuning.idleWavesSpeed = m_IdleWavesSpeed;
  surface_.Build(m_Shape, m_Size, edges, tuning, &colliderPoints_);
  built_ = true;
  // The search starts again after each removal, since the child just found no longer exists.
  for (engine::Transform* t = transform().Find(kTriggerName); t; t = transform().Find(kTriggerName))
    world().DestroyImmediate(&t->object());
  MakeColliders();
  // Has to precede WriteMesh, which writes nothing unless the vertex array already holds two
  // entries per node.
  MakeMesh();
  // The surface starts in motion, as if it had been running a while.
  if (surface_.IdleWavesRun()) {
    const float dt = time().fixedDeltaTime;
    // With no camera position the whole row is active, so the WriteMesh below fills in every
    // vertex once; later ticks write only the active window.
    for (int i = 0; i < kSettlingSteps; ++i) surface_.Step(std::nullopt, dt);
  }
  WriteMesh();
  if (m_Type == WaterType::Interaction) MakeDetectors();
}

void Water::MakeColliders() {
  if (m_Shape == WaterShape::TopEllipse) {
    auto* poly = object().GetComponent<engine::PolygonCollider2D>();
    if (!poly) poly = object().AddComponent<engine::PolygonCollider2D>();
    // A copy is handed over because colliderPoints() still exposes the original. The outline
    // starts and ends at the bottom of the box, so closing the polygon draws the flat base.
    std::vector<engine::Vec2> outline = colliderPoints_;
    poly->SetPoints(std::move(outline));
    poly->SetIsTrigger(true);
    return;
  }
  // The bowl shapes get the full box too, so their trigger also covers the corners below the
  // curved floor.
  auto* box = object().GetComponent<engine::BoxCollider2D>();
  if (!box) box = object().AddComponent<engine::BoxCollider2D>();
  box->SetSize(m_Size);
  box->SetOffset({0, 0});
  box->SetIsTrigger(true);
}

void Water::MakeMesh() {
  auto* mesh = object().GetComponent<engine::MeshRenderer>();
  if (!mesh) mesh = object().AddComponent<engine::MeshRenderer>();
  mesh_ = mesh;
  const int n = surface_.nodeCount();
  const int edges = n - 1;
  engine::Mesh& m = mesh->mesh;
  m.Clear();
  // Node i owns vertex 2i on the bottom edge and 2i + 1 on the surface. The default 50 segments
  // give 51 nodes, 102 vertices and 300 triangle indices.
  m.vertices.resize(2 * n);
  m.colors.resize(2 * n);
  m.uvs.resize(2 * n);
  const engine::Color deep = Shade(m_Color, kDepthShade);
  for (int i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(edges);
    m.colors[2 * i] = deep;
    m.colors[2 * i + 1] = m_Color;
    m.uvs[2 * i] = {u, 0};
    m.uvs[2 * i + 1] = {u, 1};
  }
  m.triangles.reserve(6 * edges);
  for (int i = 0; i < edges; ++i) {
    const int a = 2 * i;
    // Two triangles fill each segment, both wound the same way: segment 0 uses 0, 1, 2 and 2, 1,
    // 3, sharing the diagonal from 1 to 2.
    m.triangles.insert(m.triangles.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  engine::Transform* lineT = transform().Find(kSurfaceName);
  engine::Object* lineObject =
      lineT ? &lineT->object() : world().CreateObject(kSurfaceName, &object());
  auto* line = lineObject->GetComponent<engine::LineRenderer>();
  if (!line) line = lineObject->AddComponent<engine::LineRenderer>();
  line_ = line;
  line->useWorldSpace = false;
  line->startWidth = line->endWidth = kSurfaceLineWidth;
  engine::Color light = Lerp(m_Color, engine::Color::White(), kLineLighten);
  light.a = 1;
  line->startColor = line->endColor = light;
  line->sortingLayer = mesh->sortingLayer;
  // One above the mesh in the same layer, so the line is drawn over the water and not hidden by
  // it.
  line->sortingOrder = mesh->sortingOrder + 1;
  line->SetPositionCount(n);
}

void Water::MakeDetectors() {
  const int n = surface_.nodeCount();
  const int edges = n - 1;
  const float w = m_Size.x;
  const auto& tops = surface_.tops();
  for (int i = 0; i < edges; ++i) {
    engine::Object* t = world().CreateObject(kTriggerName, &object());
    // Centred between two nodes, half a unit below the left node's rest height, so the box's upper
    // side sits on that height. For width 10 and 50 segments the first box is 0.2 wide at x =
    // -4.9.
    t->transform().SetLocalPosition(
        {-w / 2 + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(edges), tops[i] - 0.5f,
         0});
    t->transform().SetLocalScale({w / static_cast<float>(edges), 1, 1});
    auto* box = t->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetIsTrigger(true);
    t->AddComponent<WaterDetector>();
  }
}

void Water::WriteMesh() {
  engine::MeshRenderer* mesh = mesh_.get();
  if (!mesh) return;
  const auto& xs = surface_.xs();
  const auto& ys = surface_.heights();
  const auto& bottoms = surface_.bottoms();
  auto& vertices = mesh->mesh.vertices;
  // The arrays must match in size, because the loop indexes the vertices by node number.
  if (vertices.size() != 2 * xs.size()) return;
  engine::LineRenderer* line = line_.get();
  for (int i = surface_.firstActive(); i < surface_.endActive(); ++i) {
    vertices[2 * i] = {xs[i], bottoms[i]};
    vertices[2 * i + 1] = {xs[i], ys[i]};
    if (line) line->SetPosition(i, {xs[i], ys[i]});
  }
}

std::optional<float> Water::CameraX() {
  engine::Object* cam = camera_.get();
  if (!cam) return std::nullopt;
  // The surface keeps its nodes in the water's local space, so the camera has to be brought there
  // before the window is placed.
  return transform().InverseTransformPoint(cam->transform().position()).x;
}

void Water::FixedUpdate() {
  if (!built_) return;
  const std::optional<float> cameraX = CameraX();
  // These calls repeat WaterSurface::Step with the mesh write put in between, so a change to the
  // order there belongs here too.
  surface_.UpdateActiveRange(cameraX);
  surface_.IdleWaves(time().fixedDeltaTime);
  surface_.Springs();
  // The mesh shows the heights of this step; the held ends act on the next one.
  WriteMesh();
  surface_.HoldEnds();
  if (m_UsePhysics && m_Type == WaterType::Interaction) Buoyancy();
}

float Water::WorldTopLine() const {
  // Taken from the resting size and not from the node heights, so ripples do not change the lift.
  return transform().TransformPoint({m_Size.x / 2, m_Size.y / 2, 0}).y;
}

void Water::Buoyancy() {
  const float s = WorldTopLine();
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    engine::Rigidbody2D* body = bodies_[i].get();
    const FloatingObject* f = floaters_[i].get();
    // Either object may be gone while its entry remains; the pair is then passed over.
    if (!body || !f) continue;
    const float mass = body->mass();
    const float b = f->worldCenter().y - f->m_Size.y / 2;
    // Share of the box under water, counted only once its bottom is m_SinikDepth below the line.
    // With the line at 0, height 1, centre 0.1 and depth 0.2, the bottom is at -0.4 and k is 0.2.
    const float k = std::clamp((s - b - f->m_SinikDepth) / f->m_Size.y, 0.0f, 1.0f);
    // Lift equals weight when k equals the density: at density 0.5 a body rests with k at 0.5,
    // while above 1 even full lift is less than its weight.
    const engine::Vec2 lift{0, k * mass * body->gravityScale() * gravityMagnitude_ / f->m_Density};
    // Drag is multiplied by mass so that light and heavy bodies slow at the same rate.
    body->AddForce(lift - body->velocity() * (m_Drag * mass));
    // Turns the body back to upright by the shorter way; without the wrapping, a rotation of 350
    // degrees would be unwound through nearly a full turn.
    if (f->m_FixRotation) body->AddTorque(-SignedAngle(body->rotation()) * mass);
    body->AddTorque(-(body->angularVelocity() * m_AngularDrag));
  }
}

void Water::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!built_) return;
  engine::Object& o = other.object();
  FloatingObject* marker = o.GetComponent<FloatingObject>();
  if (!marker) marker = o.GetComponentInParent<FloatingObject>();
  if (!marker) return;
  // A body with several colliders enters once for each, and a second entry would double its lift
  // and its sound.
  for (auto& f : floaters_)
    if (f.get() == marker) return;
  // Remembered so that a marker which cannot float is warned about once and not at every entry.
  for (auto& r : refused_)
    if (r.get() == marker) return;
  engine::Rigidbody2D* body = other.attachedRigidbody();
  const char* why = nullptr;
  // Buoyancy divides by both the density and the box height, so neither may be zero.
  if (!body)
    why = "has no rigid body";
  else if (!(marker->m_Density > 0) || !(marker->m_Size.y > 0))
    why = "needs a positive density and box height";
  if (why) {
    refused_.push_back(engine::Ref<FloatingObject>(marker));
    log().Warning("Water " + object().name() + ": the floating marker of " +
                  marker->object().name() + " " + why + "; it does not float");
    return;
  }
  bodies_.push_back(engine::Ref<engine::Rigidbody2D>(body));
  floaters_.push_back(engine::Ref<FloatingObject>(marker));
  if (!m_IntoWaterAudio.empty() && m_Type == WaterType::Interaction) {
    const engine::Vec2 v = body->velocity();
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    // Full volume is reached at speed 20; a body entering at (6, 8) has speed 10 and plays at 0.5.
    lastIntoWaterVolume_ = std::min(1.0f, kIntoWaterVolumePerSpeed * speed);
    PlayClip(m_IntoWaterAudio, lastIntoWaterVolume_);
  }
}

void Water::OnTriggerExit2D(engine::Collider2D& other) {
  engine::Object& o = other.object();
  FloatingObject* marker = o.GetComponent<FloatingObject>();
  if (!marker) marker = o.GetComponentInParent<FloatingObject>();
  if (!marker) return;
  for (std::size_t i = 0; i < floaters_.size(); ++i) {
    if (floaters_[i].get() != marker) continue;
    // Both lists lose the same index, otherwise later bodies would be paired with the wrong
    // markers.
    floaters_.erase(floaters_.begin() + static_cast<std::ptrdiff_t>(i));
    bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void Water::Splash(float x, engine::Vec2 velocity) {
  if (!built_ || m_Type == WaterType::Animation) return;
  const engine::Vec2 v = velocity * kImpactScale;
  // The absolute value keeps the lower clamp bound from exceeding the upper one, which std::clamp
  // does not allow. A maximum of 30 gives a limit of 1.5.
  const float limitX = kClampShare * std::fabs(m_MaxVelocity.x);
  const float limitY = kClampShare * std::fabs(m_MaxVelocity.y);
  const float cx = std::clamp(v.x * m_VelocityScale.x, -limitX, limitX);
  const float cy = std::clamp(v.y * m_VelocityScale.y, -limitY, limitY);
  // Sideways speed adds a push upwards whichever way the body moves. Falling at (0, -10) with unit
  // scale gives cy = -1 and a kick of -0.8.
  const std::optional<int> node = surface_.Kick(x, 0.8f * cy + 0.2f * std::fabs(cx));
  // The ripple is already made here, so water without a splash template still reacts to impacts.
  if (!node || !m_Splash) return;
  if (!(random().Value() < m_SplashRate)) return;
  const float lifetime = 2 * std::fabs(cx) + 0.5f + 4 * std::fabs(cy);
  // Counts impacts that passed the chance roll, even if no sound plays and no particles can be
  // made.
  ++splashCount_;
  const double now = time().time;
  const float gap = random().Range(kSoundGapMin, kSoundGapMax);
  engine::MeshRenderer* mesh = mesh_.get();
  // The gap limits only the sound; particles still appear for splashes that follow too closely or
  // are off screen.
  if (mesh && mesh->isVisible() && !m_SplashAudio.empty() && now - lastSplashSoundTime_ > gap) {
    const int pick = random().Range(0, static_cast<int>(m_SplashAudio.size()) - 1);
    lastSplashVolume_ = std::min(1.0f, kSplashVolumePerLifetime * lifetime);
    PlayClip(m_SplashAudio[static_cast<std::size_t>(pick)], lastSplashVolume_);
    lastSplashSoundTime_ = now;
  }
  SpawnSplash(*node, cx, cy, lifetime);
}

void Water::SpawnSplash(int node, float cx, float cy, float lifetime) {
  const engine::Object* tmpl = m_Splash.get();
  auto* scenes = runtime().Get<engine::Scenes>();
  if (!tmpl || !scenes) return;
  const float x = surface_.xs()[static_cast<std::size_t>(node)];
  const float y = surface_.heights()[static_cast<std::size_t>(node)] - 0.5f;
  engine::Object* splash = scenes->Instantiate(*tmpl, &object());
  if (!splash) return;
  splash->transform().SetLocalPosition({x, y, 0});
  // Leans the way the body was moving.
  splash->transform().SetLocalRotation(-std::clamp(45 * cx, -75.0f, 75.0f));
  splash->SetActive(true);
  if (auto* ps = splash->GetComponent<engine::ParticleSystem>()) {
    ps->startColor = m_Color;
    // Grows with the square of the vertical impact: cy = 0 gives 6 and cy = 1.5 gives about 27.6.
    const float speed = std::pow(std::fabs(2.5f * cy) + 1, 2.0f) + 5;
    ps->startSpeedMin = ps->startSpeedMax = speed;
    ps->startLifetimeMin = ps->startLifetimeMax = lifetime;
    if (const engine::MeshRenderer* mesh = mesh_.get()) {
      ps->sortingLayer = mesh->sortingLayer;
      ps->sortingOrder = mesh->sortingOrder;
    }
    // Played only after colour, speed and lifetime are set, so the burst uses the values of this
    // impact.
    ps->Play();
  }
  // The copy is kept for as long as one particle lives, so a stronger impact also keeps its object
  // longer.
  world().Destroy(splash, lifetime);
}

void Water::PlayClip(const std::string& name, float volume) {
  MgrResource* resources = App::Resource();
  if (!resources) return;
  auto asset = resources->Load<engine::AssetType::Audio>(name, ResourceRoot::AudioRoot);
  std::shared_ptr<const engine::AudioClip> clip =
      asset ? asset->object<const engine::AudioClip>() : nullptr;
  if (!clip) {
    log().Warning("There is no this audio clip : " + name);
    return;
  }
  // Each sound gets a holder and source of its own, so overlapping clips do not cut each other
  // off. The holder is removed after the clip's played length.
  engine::Object* holder = world().CreateObject(MgrAudio::kSoundObjectPrefix + name, &object());
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->SetVolume(volume);
  source->Play();
  world().Destroy(holder, PlayedLength(*clip, 1));
}

}  // namespace game
