/*
 * Fills the engine's component registry with the game's own types, so that content can name them
 * by string. The services, screens, relays and level pieces are entered here one by one, while the
 * cages, bridges and props come from three helpers that receive the same registry. Nothing is
 * created or started here; each entry only ties a name to a C++ type.
 */
#include "src/register.h"

#include "engine/scene/ComponentRegistry.h"
#include "src/core/App.h"
#include "src/core/ConfirmView.h"
#include "src/core/HeadFlag.h"
#include "src/core/Home.h"
#include "src/core/Logo.h"
#include "src/core/MS_EXP.h"
#include "src/core/MS_SelectMap.h"
#include "src/core/MgrScene.h"
#include "src/core/QuitApp.h"
#include "src/core/SelectMap.h"
#include "src/core/SplashScreen.h"
#include "src/core/Title.h"
#include "src/dinosaurs/BorderLimit.h"
#include "src/dinosaurs/CameraFollow.h"
#include "src/dinosaurs/FollowTarget.h"
#include "src/dinosaurs/PlayerJump.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/info/FireBaseAnalytic.h"
#include "src/info/TestConsole.h"
#include "src/level/AppUIButton.h"
#include "src/level/Destination.h"
#include "src/level/FadeScene.h"
#include "src/level/Fireworks.h"
#include "src/level/GuideButton.h"
#include "src/level/LeftGuideButton.h"
#include "src/level/MgrLevel.h"
#include "src/level/POP.h"
#include "src/level/ParallaxLayer.h"
#include "src/level/Star.h"
#include "src/mechanisms/RegisterBridges.h"
#include "src/mechanisms/RegisterCages.h"
#include "src/mechanisms/RegisterProps.h"
#include "src/promo/MgrData.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ViewFit.h"
#include "src/relays/VisibleEvent.h"
#include "src/relays/VisibleRange.h"
#include "src/services/AE_Audio.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrBundle.h"
#include "src/services/MgrLanguage.h"
#include "src/services/MgrPrefab.h"
#include "src/services/MgrResource.h"
#include "src/services/MgrTool.h"

namespace game {

// Each string here matches its class name, but content depends on the string alone. A C++ class
// can be renamed freely while its string stays, whereas changing a string cuts off the content
// that still uses it. A new component that content should name needs a line here or in one of the
// three helpers.
void RegisterAll(engine::ComponentRegistry& registry) {
  registry.Register<App>("App");
  registry.Register<MgrScene>("MgrScene");
  registry.Register<MgrTool>("MgrTool");
  registry.Register<MgrData>("MgrData");
  registry.Register<MgrLanguage>("MgrLanguage");
  registry.Register<MgrResource>("MgrResource");
  registry.Register<MgrBundle>("MgrBundle");
  registry.Register<MgrAudio>("MgrAudio");
  // This covers the component type only. The operations that clip events call are registered apart
  // from it, when an AE_Audio wakes and finds the animation service.
  registry.Register<AE_Audio>("AE_Audio");
  registry.Register<MgrPrefab>("MgrPrefab");
  registry.Register<MgrLevel>("MgrLevel");
  registry.Register<FadeScene>("FadeScene");
  registry.Register<MS_EXP>("MS_EXP");
  registry.Register<MS_SelectMap>("MS_SelectMap");
  registry.Register<QuitApp>("QuitApp");
  registry.Register<ConfirmView>("ConfirmView");
  registry.Register<SplashScreen>("SplashScreen");
  registry.Register<Logo>("Logo");
  registry.Register<Title>("Title");
  registry.Register<Home>("Home");
  registry.Register<SelectMap>("SelectMap");
  registry.Register<HeadFlag>("HeadFlag");
  // Code can also attach this relay and VisibleEvent through their Get functions, which reuse one
  // that content has already put on the object.
  registry.Register<Collider2DEvent>("Collider2DEvent");
  registry.Register<VisibleEvent>("VisibleEvent");
  registry.Register<VisibleRange>("VisibleRange");
  // It belongs on the object that carries the camera, since Fit does nothing when it finds no
  // camera beside it.
  registry.Register<ViewFit>("ViewFit");
  registry.Register<FireBaseLog>("FireBaseLog");
  registry.Register<TestConsole>("TestConsole");
  registry.Register<MyDebug>("MyDebug");
  registry.Register<FollowTarget>("FollowTarget");
  registry.Register<CameraFollow>("CameraFollow");
  registry.Register<BorderLimit>("BorderLimit");
  registry.Register<T_RexControl>("T_RexControl");
  registry.Register<PlayerJump>("PlayerJump");
  registry.Register<Destination>("Destination");
  registry.Register<Star>("Star");
  registry.Register<POP>("POP");
  registry.Register<Fireworks>("Fireworks");
  registry.Register<AppUIButton>("AppUIButton");
  registry.Register<GuideButton>("GuideButton");
  registry.Register<LeftGuideButton>("LeftGuideButton");
  registry.Register<ParallaxLayer>("ParallaxLayer");
  // These helpers add to the same registry, so their names share one set with those above.
  RegisterCages(registry);
  RegisterBridges(registry);
  RegisterProps(registry);
}

}  // namespace game
