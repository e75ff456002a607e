#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Services.h"
#include "engine/core/Runtime.h"
#include "engine/testing/TempDir.h"

namespace engine::testing {

/// A Sim's run: the one RunSetup of the executable, with a test's defaults (a quiet headless
/// run, no terminal output, a fresh persistent data folder and an empty environment unless
/// given).
using SimOptions = RunSetup;

struct LogLine {
  LogType type;
  std::string message;
  std::string stackTrace;
  /// False when it was written while the log was switched off.
  bool shown;
};

/// A headless run for tests and benches, on the same composition root as the executable: make
/// objects, step frames, run for simulated seconds or until something holds, and read back the
/// log.
class Sim {
 public:
  explicit Sim(SimOptions options = {});
  ~Sim();

  Services& services() { return *services_; }
  Runtime& runtime() { return services_->runtime(); }
  World& world() { return runtime().world(); }
  Time& time() { return runtime().time; }
  Log& log() { return runtime().log; }
  double frameTime() const { return 1.0 / services_->setup().fps; }
  /// The run's persistent data folder (a fresh one unless the options named one).
  std::filesystem::path dataPath() const;

  Object* CreateObject(std::string name = "Object", Object* parent = nullptr) {
    return world().CreateObject(std::move(name), parent);
  }

  void Step(int frames = 1);
  /// Runs whole frames until at least `simSeconds` more have passed.
  void RunFor(double simSeconds);
  /// Steps until `predicate` holds (checked before the first frame and after each one) or
  /// `timeoutSeconds` of simulated time pass. Returns whether it held.
  bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);

  /// Scenes, resources and bundles of options.dataDir.
  Content& content();
  /// Loads a scene by name at once; false (with an error line) when it is missing or unreadable.
  bool LoadScene(std::string_view name);

  /// Every line written since the start (or the last ClearLog), shown or not.
  const std::vector<LogLine>& logLines() const { return lines_; }
  /// Whether a shown line with exactly this message was written.
  bool Logged(std::string_view message) const;
  bool Logged(LogType type, std::string_view message) const;
  std::size_t CountLogged(LogType type) const;
  void ClearLog() { lines_.clear(); }

  /// World state, clocks and random state; equal between runs with the same seed and inputs.
  std::uint64_t Digest();

 private:
  // The log reader outlives the run, so lines written while it shuts down still land.
  std::vector<LogLine> lines_;
  TempDir temp_;
  std::unique_ptr<Services> services_;
};

}  // namespace engine::testing
