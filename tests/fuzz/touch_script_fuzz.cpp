// Touch scripts (the autoplay files) read, and a script that reads fed into a run's input.

#include <string>

#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

int FuzzTouchScript(const std::uint8_t* data, std::size_t size) {
  engine::TouchScript script;
  std::string error;
  if (!script.Parse(Text(data, size), "fuzz.json", &error)) return 0;
  engine::testing::Sim sim;
  script.Attach(sim.services().input(), sim.time());
  sim.Step(2 * kFrames);
  script.Detach();
  return 0;
}

}  // namespace fuzz
