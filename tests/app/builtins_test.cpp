// Every engine module's components reach the registry through RegisterBuiltins.

#include <gtest/gtest.h>

#include "engine/anim/RegisterAnim.h"
#include "engine/app/Builtins.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/input/RegisterInput.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RegisterUi.h"

namespace {

// One row per engine module: its registration function and the component names it must add. Both
// tests run from this table, so a new component is covered once its name is listed here.
struct ModuleComponents {
  const char* module;
  void (*registerModule)(engine::ComponentRegistry&);
  std::vector<const char*> types;
};

// clang-format off
const ModuleComponents kModules[] = {
  {"physics", engine::RegisterPhysics, {"Rigidbody2D", "BoxCollider2D", "CircleCollider2D",
                                        "PolygonCollider2D", "EdgeCollider2D", "HingeJoint2D"}},
  {"input",   engine::RegisterInput,   {"GestureInput"}},
  {"anim",    engine::RegisterAnim,    {"SkeletonAnimation", "Animator"}},
  {"audio",   engine::RegisterAudio,   {"AudioSource"}},
  {"render",  engine::RegisterRender,  {"Camera", "SpriteRenderer", "MeshRenderer", "LineRenderer",
                                        "ParticleSystem", "TextRenderer", "SkeletonRenderer"}},
  {"ui",      engine::RegisterUi,      {"UIRoot", "UIAnchor", "UIPanel", "UISprite", "UILabel",
                                        "UITexture", "UIEventListener", "TweenPosition",
                                        "TweenRotation", "TweenScale", "TweenAlpha", "TweenColor"}},
};
// clang-format on

TEST(Builtins, EachModuleRegistersExactlyItsOwnComponents) {
  for (const auto& m : kModules) {
    // A new registry per module means that whatever is found in it was put there by this module
    // alone.
    engine::ComponentRegistry own;
    m.registerModule(own);
    // Looks up the names of every row, not just this one. A name must be found exactly when its
    // row is the current one, told by address, which works because both loops take references into
    // the same array. "Camera", for example, must be present after the render module's function
    // and absent after the other five.
    for (const auto& other : kModules)
      for (const char* type : other.types)
        EXPECT_EQ(own.Find(type) != nullptr, &other == &m) << m.module << " and " << type;
  }
}

// Goes through the combined entry point instead of the single functions, so a module left out of
// RegisterBuiltins fails here even though its own registration passes above.
TEST(Builtins, RegisterEveryModulesComponents) {
  engine::ComponentRegistry all;
  engine::RegisterBuiltins(all);
  for (const auto& m : kModules)
    for (const char* type : m.types) EXPECT_NE(all.Find(type), nullptr) << m.module << ": " << type;
}

}  // namespace
