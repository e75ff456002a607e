/*
 * Drives one complete headless run for a test. The constructor fills in the test defaults and
 * wraps the setup's runtime hook so that a log tap fills lines_, then builds Services from the
 * result. Stepping goes through Step, which passes the same fixed frame time for every frame, so
 * simulated time follows the frame count and not the clock on the wall.
 */
#include "engine/testing/Sim.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Loop.h"
#include "engine/content/Content.h"
#include "engine/core/Digest.h"

namespace engine::testing {

namespace {

// The data path and the environment are filled in only when the options left them empty, while
// loopbackOnly is forced on whatever they said.
RunSetup ForTest(RunSetup setup, const TempDir& temp) {
  if (setup.persistentDataPath.empty()) setup.persistentDataPath = temp.path.string();
  // Tests reach no network but this machine's.
  setup.loopbackOnly = true;
  // Tests read no variable of the machine they run on.
  if (!setup.environment) setup.environment = [](const char*) -> const char* { return nullptr; };
  return setup;
}

}  // namespace

Sim::Sim(SimOptions options) : temp_("sim") {
  auto setup = ForTest(std::move(options), temp_);
  // The caller's hook is taken out before the wrapper replaces it, and runs after the tap is in
  // place, so lines it logs are recorded too.
  auto given = std::move(setup.onRuntime);
  setup.onRuntime = [this, given](Runtime& runtime) {
    runtime.log.Tap(
        [this, &runtime](const std::string& message, const std::string& trace, LogType type) {
          lines_.push_back({type, message, trace, runtime.log.enabled()});
        });
    if (given) given(runtime);
  };
  services_ = std::make_unique<Services>(std::move(setup));
}

Sim::~Sim() { services_.reset(); }

std::filesystem::path Sim::dataPath() const { return services_->setup().persistentDataPath; }

Content& Sim::content() { return services_->content(); }

bool Sim::LoadScene(std::string_view name) { return content().scenes().LoadNow(name); }

void Sim::Step(int frames) {
  for (int i = 0; i < frames; ++i) services_->loop().Frame(frameTime());
}

void Sim::RunFor(double simSeconds) {
  // Part frames round up: at 60 fps, 0.51 s is 30.6 and runs 31 frames. Taking off 1e-9 keeps a
  // rounding error such as 30.0000000001 from adding a frame.
  const auto frames = static_cast<int>(std::ceil(simSeconds * services_->setup().fps - 1e-9));
  Step(std::max(frames, 0));
}

// With a zero or negative timeout no frame runs and the predicate is asked just once.
bool Sim::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
  const auto limit = static_cast<int>(std::ceil(timeoutSeconds * services_->setup().fps - 1e-9));
  for (int i = 0; i < limit; ++i) {
    if (predicate()) return true;
    Step();
  }
  return predicate();
}

bool Sim::Logged(std::string_view message) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.shown && l.message == message; });
}

bool Sim::Logged(LogType type, std::string_view message) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.shown && l.type == type && l.message == message;
  });
}

std::size_t Sim::CountLogged(LogType type) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.shown && l.type == type; }));
}

std::uint64_t Sim::Digest() { return RuntimeDigest(runtime()); }

}  // namespace engine::testing
