/*
 * Advances the run by one frame: the clocks first, then as many whole fixed steps as the saved-up
 * scaled time covers, then the per-frame phases through to the scene switch. The accumulator
 * carries unspent time into the next call, so physics keeps its step length whatever the frame
 * rate.
 */
#include "engine/app/Loop.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

void Loop::Frame(double seconds) {
  Time& time = runtime_.time;
  World& world = runtime_.world();
  Scheduler& routines = runtime_.routines();

  seconds = std::max(seconds, 0.0);
  ++time.frameCount;
  time.unscaledDeltaTime = static_cast<float>(seconds);
  // The cap applies before the scale, so at a scale of 2 a frame can still give twice
  // maximumDeltaTime.
  time.deltaTime = std::min(time.unscaledDeltaTime, time.maximumDeltaTime) * time.timeScale;
  time.time += time.deltaTime;
  time.unscaledTime += seconds;
  time.realtimeSinceStartup += seconds;

  runtime_.RunSystems(Phase::Events);
  runtime_.RunSystems(Phase::Input);

  // Behaviours made since the last frame start before their first FixedUpdate.
  world.RunStarts();

  const double step = time.fixedDeltaTime;
  accumulator_ += time.deltaTime;
  int steps = 0;
  // The slack keeps 1/60 s frames from drifting a step late through float rounding.
  while (step > 0 && accumulator_ + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
    accumulator_ -= step;
    ++steps;
    ++time.fixedStepCount;
    time.fixedTime += step;
    // Code inside a step reads the step length as deltaTime; Update needs the frame's own value
    // back.
    const float frameDelta = time.deltaTime;
    time.deltaTime = time.fixedDeltaTime;
    time.inFixedTimeStep = true;
    world.RunFixedUpdate();
    runtime_.RunSystems(Phase::Physics);
    routines.TickFixed();
    time.inFixedTimeStep = false;
    time.deltaTime = frameDelta;
  }
  // With 0.25 s in hand and a 1/60 s step, 8 of 15 steps run and the 7/60 s left is cut to 1/60 s.
  if (steps == kMaxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, step);

  world.RunUpdate();
  routines.TickFrame();
  world.TickDelayedDestroys();
  world.RunLateUpdate();
  runtime_.RunSystems(Phase::Animate);
  routines.TickEndOfFrame();
  runtime_.RunSystems(Phase::Render);
  world.FlushDestroyed();
  runtime_.RunSystems(Phase::SceneSwitch);
}

}  // namespace engine
