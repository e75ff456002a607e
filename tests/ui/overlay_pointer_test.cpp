#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Sim.h"
#include "engine/ui/OverlayPointer.h"

namespace {

using engine::FingerPhase;

/// An overlay button in the top-left corner (overlay pixels count from the top-left).
struct Clicker : engine::Behaviour {
  int clicks = 0;
  void LateUpdate() override {
    auto& overlay = runtime().Get<engine::Renderer>()->overlay();
    if (overlay.Button({10, 10, 100, 60}, "Go", 20)) ++clicks;
  }
};

struct OverlayWorld {
  engine::testing::Sim sim{{.screenWidth = 800, .screenHeight = 600}};
  engine::Input& input = sim.services().input();
  Clicker* clicker = nullptr;
  OverlayWorld() { clicker = sim.CreateObject("Console")->AddComponent<Clicker>(); }
  void Tap(int id, engine::Vec2 at) {
    input.Push({id, at, FingerPhase::Down});
    sim.Step(1);
    input.Push({id, at, FingerPhase::Up});
    sim.Step(1);
  }
};

TEST(OverlayPointer, ScriptedFingersPressOverlayButtons) {
  OverlayWorld w;
  w.Tap(0, {60, 560});  // 40 px below the top edge, inside the button
  EXPECT_EQ(w.clicker->clicks, 1);
  w.Tap(0, {60, 100});  // far below it
  EXPECT_EQ(w.clicker->clicks, 1);
  w.Tap(3, {60, 560});  // a touch finger works as well as the mouse
  EXPECT_EQ(w.clicker->clicks, 2);
}

TEST(OverlayPointer, OnlyTheFirstFingerDownDrivesThePointer) {
  OverlayWorld w;
  w.input.Push({1, {60, 560}, FingerPhase::Down});
  w.sim.Step(1);
  w.input.Push({2, {700, 100}, FingerPhase::Down});  // a second finger elsewhere
  w.sim.Step(1);
  w.input.Push({2, {700, 100}, FingerPhase::Up});
  w.input.Push({1, {60, 560}, FingerPhase::Up});
  w.sim.Step(1);
  EXPECT_EQ(w.clicker->clicks, 1);
}

}  // namespace
