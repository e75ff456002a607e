// Recordings (--record's files) read as --replay reads them, and one that reads played into a
// run's input.

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/TestSupport.h"

namespace fuzz {

int FuzzRecording(const std::uint8_t* data, std::size_t size) {
  // The reader takes a path; the run comes only for a file it accepts (most inputs are not).
  testsupport::TempDir folder("fuzz-recording");
  const std::string path = (folder / "fuzz.rec").string();
  testsupport::WriteFile(path, Text(data, size));
  std::uint64_t seed = 0;
  int width = 0, height = 0;
  std::string error;
  engine::ReadReplayHeader(path, seed, width, height, error);
  engine::InputReplay replay;
  if (!replay.Load(path, &error)) return 0;
  engine::testing::Sim sim;
  replay.Attach(sim.services().input(), sim.time());
  const auto last = std::clamp<std::int64_t>(replay.lastFrame(), 0, 4 * kFrames);
  sim.Step(static_cast<int>(last) + 1);
  replay.Detach();
  return 0;
}

}  // namespace fuzz
