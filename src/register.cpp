#include "src/register.h"

#include "engine/scene/ComponentRegistry.h"
#include "src/core/App.h"
#include "src/core/MgrScene.h"
#include "src/dinosaurs/Collider2DEvent.h"
#include "src/dinosaurs/VisibleEvent.h"
#include "src/dinosaurs/VisibleRange.h"
#include "src/info/FireBaseAnalytic.h"
#include "src/info/TestConsole.h"
#include "src/level/MgrLevel.h"
#include "src/promo/MgrData.h"
#include "src/services/AE_Audio.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrBundle.h"
#include "src/services/MgrLanguage.h"
#include "src/services/MgrPrefab.h"
#include "src/services/MgrResource.h"
#include "src/services/MgrTool.h"

namespace game {

void RegisterAll(engine::ComponentRegistry& registry) {
  registry.Register<App>("App");
  registry.Register<MgrScene>("MgrScene");
  registry.Register<MgrTool>("MgrTool");
  registry.Register<MgrData>("MgrData");
  registry.Register<MgrLanguage>("MgrLanguage");
  registry.Register<MgrResource>("MgrResource");
  registry.Register<MgrBundle>("MgrBundle");
  registry.Register<MgrAudio>("MgrAudio");
  registry.Register<AE_Audio>("AE_Audio");
  registry.Register<MgrPrefab>("MgrPrefab");
  registry.Register<MgrLevel>("MgrLevel");
  registry.Register<Collider2DEvent>("Collider2DEvent");
  registry.Register<VisibleEvent>("VisibleEvent");
  registry.Register<VisibleRange>("VisibleRange");
  registry.Register<FireBaseLog>("FireBaseLog");
  registry.Register<TestConsole>("TestConsole");
  registry.Register<MyDebug>("MyDebug");
}

}  // namespace game
