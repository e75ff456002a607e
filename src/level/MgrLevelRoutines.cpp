// The load routines of MgrLevel, one per way of changing scene. Each is a list of steps that
// end in waits; they run on the loader's own object, which survives every change.
#include <memory>

#include "engine/content/BundleCache.h"
#include "engine/content/Bundles.h"
#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "src/level/FadeScene.h"
#include "src/level/MgrLevel.h"

namespace game {

namespace {

std::string SceneFailure(const std::string& scene) {
  return "MgrLevel: the scene \"" + scene + "\" could not be loaded";
}

/// The bundle a request brought: opened from its bytes, or the one of that name already open.
std::shared_ptr<engine::Bundle> OpenBundle(engine::Runtime& runtime, const std::string& scene,
                                           const BundleRequest& request,
                                           const std::string& location) {
  auto* bundles = runtime.Get<engine::Bundles>();
  if (!bundles) return nullptr;
  if (auto open = bundles->Find(scene)) return open;
  return bundles->LoadFromBytes(request.bytes(), location, scene);
}

void Unload(engine::Runtime& runtime, const std::shared_ptr<engine::Bundle>& bundle) {
  if (!bundle) return;
  if (auto* bundles = runtime.Get<engine::Bundles>()) bundles->Unload(bundle, false);
}

}  // namespace

engine::Routine MgrLevel::CoverWithWhite() {
  FadeScene::FadeToWhite(runtime());
  co_await engine::Wait(0.3f);
  co_await engine::WaitUntil([this] {
    FadeScene* fade = FadeScene::Find(runtime());
    return !fade || fade->fullyWhite();
  });
}

void MgrLevel::FadeFromWhite() { FadeScene::FadeFromWhite(runtime()); }

engine::Routine MgrLevel::PlainLoad(std::string scene, float delay) {
  co_await engine::Wait(delay);
  CleanUpScene();
  if (auto* scenes = Scenes()) {
    if (scenes->Exists(scene)) {
      scenes->Load(scene);
      co_return;
    }
  }
  RecoverFromFailedRequest(scene, SceneFailure(scene), true);
}

engine::Routine MgrLevel::FadeLoad(std::string scene, float delay) {
  co_await engine::Wait(delay);
  co_await CoverWithWhite();
  CleanUpScene();
  auto* scenes = Scenes();
  const bool loaded = scenes && co_await scenes->LoadAsync(scene);
  FadeFromWhite();
  if (!loaded) RecoverFromFailedRequest(scene, SceneFailure(scene), true);
}

engine::Routine MgrLevel::StreamLoad(std::string scene, float delay, bool fades, bool fallback) {
  const std::string location = BundleLocation(scene);
  BundleRequest request = BundleRequest::Start(runtime(), location);
  currentRequest_ = request;  // the file loads during the delay
  co_await engine::Wait(delay);
  if (fades) co_await CoverWithWhite();
  CleanUpScene();
  co_await request;
  if (!request.ok()) {
    currentRequest_.reset();
    if (fades) FadeFromWhite();  // the cleaned-up scene, not a white screen for ever
    RecoverFromFailedRequest(scene, request.error(), fallback);
    co_return;
  }
  auto bundle = OpenBundle(runtime(), scene, request, location);
  auto* scenes = Scenes();
  const bool loaded = bundle && scenes && co_await scenes->LoadAsync(scene);
  if (fades) FadeFromWhite();
  Unload(runtime(), bundle);
  currentRequest_.reset();
  if (!loaded) RecoverFromFailedRequest(scene, SceneFailure(scene), fallback);
}

engine::Routine MgrLevel::EnterLoading(float delay) {
  co_await engine::Wait(delay);
  co_await CoverWithWhite();
  CleanUpScene();
  auto* scenes = Scenes();
  if (!scenes) co_return;
  showingLoading_ = true;  // this "Loading" has a scene coming after it
  co_await scenes->LoadAsync(kLoadingScene);
  showingLoading_ = false;
  FadeFromWhite();
}

engine::Routine MgrLevel::ViaLoadingLoad(std::string scene, float delay, bool fadeBack) {
  co_await EnterLoading(delay);
  auto* scenes = Scenes();
  if (!scenes) co_return;
  co_await engine::Wait(kLoadingPause);
  co_await CoverWithWhite();
  const bool loaded = co_await scenes->LoadAsync(scene);
  if (fadeBack || !loaded) FadeFromWhite();
  FreeUnusedAssets();
  if (!loaded) RecoverFromFailedRequest(scene, SceneFailure(scene), true);
}

engine::Routine MgrLevel::ViaLoadingStreamLoad(std::string scene, float delay, bool fallback) {
  const std::string location = BundleLocation(scene);
  BundleRequest request = BundleRequest::Start(runtime(), location);
  currentRequest_ = request;
  co_await EnterLoading(delay);
  auto* scenes = Scenes();
  if (!scenes) co_return;
  co_await request;
  if (!request.ok()) {
    currentRequest_.reset();
    RecoverFromFailedRequest(scene, request.error(), fallback);
    co_return;
  }
  auto bundle = OpenBundle(runtime(), scene, request, location);
  FadeScene::FadeToWhite(runtime());
  const bool loaded = bundle && co_await scenes->LoadAsync(scene);
  FadeFromWhite();
  Unload(runtime(), bundle);
  currentRequest_.reset();
  if (!loaded) RecoverFromFailedRequest(scene, SceneFailure(scene), fallback);
}

engine::Routine MgrLevel::HeldStreamLoad(std::string scene, float delay, bool fadeBack,
                                         bool fallback) {
  std::string location = BundleLocation(scene);
  // The cache takes locations only; Android's plain folder path becomes one.
  if (location.find("://") == std::string::npos) location = engine::FileUrl(location);
  auto* content = runtime().Get<engine::Content>();
  engine::BundleFetch fetch;
  // Asked for now, its file work done behind "Loading": during the delay the old scene is
  // still playing (a victory), and a slice of reading and checking a frame would show there.
  if (content) fetch = content->cache().Load(location, 0, engine::BundleCache::Pace::OnComplete);
  currentFetch_ = fetch;
  co_await EnterLoading(delay);
  if (content) content->cache().Complete(fetch);
  auto* scenes = Scenes();
  if (!scenes) co_return;
  std::shared_ptr<engine::Bundle> bundle = co_await fetch;
  currentFetch_.reset();
  if (!bundle) {
    const std::string error = content ? fetch.error() : "MgrLevel: there is no download cache";
    RecoverFromFailedRequest(scene, error.empty() ? SceneFailure(scene) : error, fallback);
    co_return;
  }
  engine::SceneLoad load = scenes->LoadAsync(scene);
  load.SetAllowSceneActivation(false);
  currentLoad_ = load;
  while (!load.isDone() && load.progress() < kHeldProgress) co_await engine::NextFrame();
  co_await CoverWithWhite();
  load.SetAllowSceneActivation(true);
  co_await engine::Wait(0.3f);
  // A big scene may take longer than the wait to come up: the bundle stays until it has.
  co_await load;
  currentLoad_ = {};
  if (fadeBack || load.failed()) FadeFromWhite();
  Unload(runtime(), bundle);
  if (load.failed()) RecoverFromFailedRequest(scene, SceneFailure(scene), fallback);
}

}  // namespace game
