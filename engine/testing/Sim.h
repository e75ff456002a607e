#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Loop.h"
#include "engine/core/Runtime.h"

namespace engine {
class Content;
class ComponentRegistry;
}  // namespace engine

namespace engine::testing {

struct SimOptions {
  /// Frames per second of simulated time; 1 / fps is every frame's length.
  int fps = 60;
  std::uint64_t seed = 1;
  /// Show log lines on the terminal as well (off: tests read them from the Sim).
  bool echoLog = false;
  /// Where scenes/, resources/ and bundles/ are, for content() and LoadScene.
  std::string dataDir = {};
  /// Fills the component registry when content() is first used.
  std::function<void(ComponentRegistry&)> registerComponents = nullptr;
};

struct LogLine {
  LogType type;
  std::string message;
  std::string stackTrace;
  /// False when it was written while the log was switched off.
  bool shown;
};

/// A headless runtime for tests and benches: make objects, step frames, run for simulated
/// seconds or until something holds, and read back the log.
class Sim {
 public:
  explicit Sim(SimOptions options = {});
  ~Sim();

  Runtime& runtime() { return *runtime_; }
  World& world() { return runtime_->world(); }
  Time& time() { return runtime_->time; }
  Log& log() { return runtime_->log; }
  double frameTime() const { return 1.0 / options_.fps; }

  Object* CreateObject(std::string name = "Object", Object* parent = nullptr) {
    return world().CreateObject(std::move(name), parent);
  }

  void Step(int frames = 1);
  /// Runs whole frames until at least `simSeconds` more have passed.
  void RunFor(double simSeconds);
  /// Steps until `predicate` holds (checked before the first frame and after each one) or
  /// `timeoutSeconds` of simulated time pass. Returns whether it held.
  bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);

  /// Scenes, resources and bundles of options.dataDir; made on first use.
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
  SimOptions options_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<Loop> loop_;
  std::unique_ptr<Content> content_;
  std::vector<LogLine> lines_;
};

}  // namespace engine::testing
