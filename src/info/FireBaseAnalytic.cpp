/*
 * Forwards named events to the runtime's AnalyticsLog service and drops them silently when there
 * is no runtime or no such service. The scene component builds its event names from the scene that
 * is active at the moment of the call.
 */
#include "src/info/FireBaseAnalytic.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/Scenes.h"
#include "src/core/App.h"
#include "src/info/AnalyticsLog.h"

namespace game {

namespace {
std::string ActiveScene(engine::Runtime& runtime) {
  const auto* scenes = runtime.Get<engine::Scenes>();
  // Without a scenes service the name is empty, and the event is then just "Enter_" or "Exit_".
  return scenes ? scenes->activeScene() : std::string();
}
}  // namespace

void FireBaseAnalytic::LogEvent(std::string_view eventName) {
  engine::Runtime* runtime = App::AttachedRuntime();
  if (!runtime) return;
  if (auto* log = runtime->Get<AnalyticsLog>()) log->Event(eventName);
}

void FireBaseLog::OnEnable() { FireBaseAnalytic::LogEvent("Enter_" + ActiveScene(runtime())); }

void FireBaseLog::OnDestroy() { FireBaseAnalytic::LogEvent("Exit_" + ActiveScene(runtime())); }

}  // namespace game
