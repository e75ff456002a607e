#include "src/level/MgrLevel.h"

#include "engine/content/Bundles.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIWidgets.h"
#include "src/core/App.h"
#include "src/core/MgrScene.h"
#include "src/core/QuitApp.h"
#include "src/core/SceneNames.h"
#include "src/level/FadeScene.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrBundle.h"
#include "src/services/MgrTool.h"

namespace game {

MgrLevel::Plan MgrLevel::PlanFor(SceneLoadMode mode, bool fromBundles) {
  switch (mode) {
    case SceneLoadMode::Default: return {Route::Plain, false};
    case SceneLoadMode::FadeAsync: return {Route::Fade, true};
    case SceneLoadMode::StreamAsync:
      return fromBundles ? Plan{Route::Stream, false} : Plan{Route::Plain, false};
    case SceneLoadMode::StreamFadeAsync:
      return fromBundles ? Plan{Route::StreamFade, true} : Plan{Route::Fade, true};
    case SceneLoadMode::LoadingFadeAsync: return {Route::ViaLoading, true};
    case SceneLoadMode::LoadingStreamFadeAsync:
      return fromBundles ? Plan{Route::ViaLoadingStream, true} : Plan{Route::ViaLoading, true};
    case SceneLoadMode::LoadingCacheStreamFadeAsync:
      return fromBundles ? Plan{Route::HeldStream, true} : Plan{Route::ViaLoading, true};
    case SceneLoadMode::LoadingCacheStreamFadeInAsync:
      return fromBundles ? Plan{Route::HeldStream, false} : Plan{Route::ViaLoading, false};
  }
  return {Route::Plain, false};
}

void MgrLevel::Awake() {
  if (auto* platform = runtime().Get<engine::PlatformFacts>())
    streamingAssets_ = platform->streamingAssetsPath().string();
  if (streamingAssets_.empty()) streamingAssets_ = ".";
  sceneBasePath_ = "file://" + streamingAssets_ + "/";
  // Android's streaming assets are a location inside the package, which takes no prefix.
  if (auto* platform = runtime().Get<engine::PlatformFacts>(); platform && platform->IsAndroid())
    sceneBasePath_ = streamingAssets_ + "/";
}

void MgrLevel::Start() {}

void MgrLevel::OnEnable() {
  if (loadedHandler_) return;
  if (auto* scenes = Scenes()) {
    engine::Ref<MgrLevel> self(this);
    loadedHandler_ = scenes->OnLoaded([self](const std::string& scene) {
      if (self) self->OnSceneLoaded(scene);
    });
  }
}

void MgrLevel::OnDisable() {
  if (!loadedHandler_) return;
  if (auto* scenes = Scenes()) scenes->RemoveOnLoaded(loadedHandler_);
  loadedHandler_ = 0;
}

engine::Scenes* MgrLevel::Scenes() { return runtime().Get<engine::Scenes>(); }

std::string MgrLevel::BundleLocation(const std::string& scene) const {
  return sceneBasePath_ + scene + std::string(BundleExtension);
}

bool MgrLevel::LoadScene(const std::string& sceneName, float delay, SceneLoadMode mode) {
  if (loading_) return false;
  // Scene names also name bundle files: only plain names may become a location.
  if (!IsSafeBundleName(sceneName)) {
    log().Error("MgrLevel: refused the scene name \"" + sceneName + "\"");
    return false;
  }
  loading_ = true;
  if (QuitApp* quit = world().FindObjectOfType<QuitApp>(true)) {
    // Dead at once, gone at the end of the frame: the back key does nothing during the change.
    quit->SetEnabled(false);
    world().Destroy(&quit->object());
  }
  StartRoutineFor(sceneName, delay, mode, false);
  return true;
}

void MgrLevel::StartRoutineFor(const std::string& scene, float delay, SceneLoadMode mode,
                               bool fallback) {
  targetScene_ = scene;
  App* app = App::Instance();
  const bool fromBundles = !app || app->m_AssetType == AssetType::Bundle;
  const Plan plan = PlanFor(mode, fromBundles);
  switch (plan.route) {
    case Route::Plain: StartRoutine(PlainLoad(scene, delay)); break;
    case Route::Fade: StartRoutine(FadeLoad(scene, delay)); break;
    case Route::Stream: StartRoutine(StreamLoad(scene, delay, false, fallback)); break;
    case Route::StreamFade: StartRoutine(StreamLoad(scene, delay, true, fallback)); break;
    case Route::ViaLoading: StartRoutine(ViaLoadingLoad(scene, delay, plan.fadeBack)); break;
    case Route::ViaLoadingStream: StartRoutine(ViaLoadingStreamLoad(scene, delay, fallback)); break;
    case Route::HeldStream:
      StartRoutine(HeldStreamLoad(scene, delay, plan.fadeBack, fallback));
      break;
  }
}

void MgrLevel::RecoverFromFailedRequest(const std::string& scene, const std::string& error,
                                        bool fallback) {
  log().Error(error);
  // Left set, the flag would refuse every later request and strand the child where it is.
  loading_ = false;
  if (fallback) return;  // one attempt only: a failed fallback ends here
  const std::string next =
      scene == SceneName::kSelectMap ? SceneName::kTitle : SceneName::kSelectMap;
  loading_ = true;
  StartRoutineFor(next, 0, SceneLoadMode::LoadingCacheStreamFadeAsync, true);
}

void MgrLevel::CleanUpScene() {
  if (MgrAudio* audio = App::Audio()) audio->ClearTable();
  if (MgrBundle* bundle = App::Bundle()) bundle->UnloadAll(true);
  if (MgrTool* tool = App::Tool()) tool->ResetTools();
  // The widget toolkit's pictures and listeners go now, survivors' too, not with the scene.
  for (auto* sprite : world().FindObjectsOfType<engine::UISprite>(true))
    world().DestroyImmediate(sprite);
  for (auto* texture : world().FindObjectsOfType<engine::UITexture>(true))
    world().DestroyImmediate(texture);
  for (auto* listener : world().FindObjectsOfType<engine::UIEventListener>(true))
    world().DestroyImmediate(listener);
  FreeUnusedAssets();
}

void MgrLevel::FreeUnusedAssets() {
  if (auto* resources = runtime().Get<engine::Resources>()) resources->UnloadUnused();
}

void MgrLevel::OnSceneLoaded(const std::string& scene) {
  ++completedLoads_;
  // "Loading" put up by no change of ours (a run started at it) has nothing coming after it,
  // and it takes no taps: it goes on to the map, as it does after the title.
  const bool stranded = scene == kLoadingScene && !showingLoading_ && !loading_;
  MgrTool* tool = App::Tool();
  // A stranded screen's flag stays clear: the map's own load settles it after its change.
  if (!stranded) {
    engine::Ref<MgrLevel> self(this);
    auto settle = [self] {
      if (self) self->loading_ = false;
    };
    if (tool) {
      tool->DelayCall(kSettleSeconds, settle);
    } else {
      StartRoutine([](auto clear) -> engine::Routine {
        co_await engine::Wait(kSettleSeconds);
        clear();
      }(settle));
    }
  }
  if (auto* cache = runtime().Get<engine::BundleCache>()) cache->Clear();
  FreeUnusedAssets();
  if (tool) tool->EnableGestureInput(true);
  if (MgrScene* mgr = App::Scene()) mgr->Refresh();
  if (stranded) LoadScene(kMapScene, kLoadingPause, SceneLoadMode::StreamFadeAsync);
}

}  // namespace game
