#pragma once

#include "engine/input/Input.h"
#include "engine/testing/Sim.h"

namespace physics_test {

/// Scripted fingers: they go through Input::Push like the window's, one frame per change.
struct Fingers {
  engine::testing::Sim& sim;
  engine::Input& input;

  void Down(engine::Vec2 at, int id = 0) { Send(at, engine::FingerPhase::Down, id); }
  void Move(engine::Vec2 to, int id = 0) { Send(to, engine::FingerPhase::Moved, id); }
  void Up(engine::Vec2 at, int id = 0) { Send(at, engine::FingerPhase::Up, id); }
  void Tap(engine::Vec2 at, int id = 0) {
    Down(at, id);
    Up(at, id);
  }

 private:
  void Send(engine::Vec2 at, engine::FingerPhase phase, int id) {
    input.Push({id, at, phase});
    sim.Step();
  }
};

}  // namespace physics_test
