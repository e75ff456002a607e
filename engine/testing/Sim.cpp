#include "engine/testing/Sim.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Content.h"
#include "engine/core/Digest.h"

namespace engine::testing {

Sim::Sim(SimOptions options)
    : options_(options),
      runtime_(std::make_unique<Runtime>(options.seed)),
      loop_(std::make_unique<Loop>(*runtime_)) {
  runtime_->log.SetTerminalOutput(options.echoLog);
  runtime_->log.Tap([this](const std::string& message, const std::string& trace, LogType type) {
    lines_.push_back({type, message, trace, runtime_->log.enabled()});
  });
}

Sim::~Sim() {
  // Hooks that log during shutdown must not reach a half-destroyed Sim.
  runtime_->log.SetTerminalOutput(false);
  content_.reset();
  loop_.reset();
  runtime_.reset();
}

Content& Sim::content() {
  if (!content_) {
    content_ = std::make_unique<Content>(*runtime_, options_.dataDir);
    if (options_.registerComponents) options_.registerComponents(content_->registry());
  }
  return *content_;
}

bool Sim::LoadScene(std::string_view name) { return content().scenes().LoadNow(name); }

void Sim::Step(int frames) {
  for (int i = 0; i < frames; ++i) loop_->Frame(frameTime());
}

void Sim::RunFor(double simSeconds) {
  const auto frames = static_cast<int>(std::ceil(simSeconds * options_.fps - 1e-9));
  Step(std::max(frames, 0));
}

bool Sim::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
  const auto limit = static_cast<int>(std::ceil(timeoutSeconds * options_.fps - 1e-9));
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

std::uint64_t Sim::Digest() { return RuntimeDigest(*runtime_); }

}  // namespace engine::testing
