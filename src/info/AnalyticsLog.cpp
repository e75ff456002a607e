/*
 * Writes named events to a log file, each with the active scene's name, and registers itself with
 * the runtime so other code can find it.
 */
#include "src/info/AnalyticsLog.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Scenes.h"

namespace game {

AnalyticsLog::AnalyticsLog(engine::Runtime& runtime) : runtime_(runtime), file_(runtime.time) {
  runtime_.Provide<AnalyticsLog>(this);
}

AnalyticsLog::~AnalyticsLog() {
  // Another log may have registered since, so only this one's own entry is cleared.
  if (runtime_.Get<AnalyticsLog>() == this) runtime_.Provide<AnalyticsLog>(nullptr);
}

bool AnalyticsLog::Open(const std::string& path) {
  if (file_.Open(path)) return true;
  runtime_.log.Warning("Analytics log: cannot write " + path);
  return false;
}

void AnalyticsLog::Event(std::string_view name) {
  if (!file_.isOpen()) return;
  const auto* scenes = runtime_.Get<engine::Scenes>();
  file_.Event(name, {{"scene", std::string(scenes ? scenes->activeScene() : "")}});
}

}  // namespace game
