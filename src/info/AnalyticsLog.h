#pragma once

#include <string>
#include <string_view>

#include "engine/core/Trace.h"

namespace engine {
class Runtime;
}

namespace game {

/// Where the analytics hook's events go: a local file the player's parent asked for
/// (--analytics-log), one JSON object per line with time, event and scene. The game is for
/// children and sends nothing about them anywhere; without the option events go nowhere.
/// A runtime service while it exists.
class AnalyticsLog {
 public:
  explicit AnalyticsLog(engine::Runtime& runtime);
  ~AnalyticsLog();
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  /// Starts writing to `path`; false (one warning) when it cannot.
  bool Open(const std::string& path);
  bool isOpen() const { return file_.isOpen(); }
  void Event(std::string_view name);

 private:
  engine::Runtime& runtime_;
  engine::Trace file_;
};

}  // namespace game
