#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/Bundle.h"
#include "engine/content/BundleCache.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scenes.h"
#include "src/core/SceneNames.h"
#include "src/level/SceneLoadMode.h"
#include "src/services/BundleRequest.h"

namespace game {

/// One of the root's managers and the one way to change scene. A request names the scene, a
/// delay and a SceneLoadMode; while one is under way every other request is refused. Streamed
/// scenes come from their own bundle file, sceneBasePath() + name + BundleExtension.
class MgrLevel : public engine::Behaviour {
 public:
  /// Seconds after a completed scene load until requests are taken again.
  static constexpr float kSettleSeconds = 0.3f;
  /// A held scene is activated once its load has got this far.
  static constexpr float kHeldProgress = 0.85f;
  static constexpr const char* kLoadingScene = SceneName::kLoading;
  static constexpr const char* kMapScene = SceneName::kSelectMap;
  /// Seconds the "Loading" screen shows before the scene after it is fetched.
  static constexpr float kLoadingPause = 1.0f;

  /// Which routine a mode runs, given the root's asset type.
  enum class Route : std::uint8_t {
    Plain,
    Fade,
    Stream,
    StreamFade,
    ViaLoading,
    ViaLoadingStream,
    HeldStream
  };
  struct Plan {
    Route route;
    /// Whether the routine ends by fading back from white.
    bool fadeBack;
  };
  static Plan PlanFor(SceneLoadMode mode, bool fromBundles);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  /// False, with no other effect, while a change is under way; else starts it and says true.
  bool LoadScene(const std::string& sceneName, float delay, SceneLoadMode mode);
  /// Releases what belongs to the scene being left; every routine runs it just before the switch.
  void CleanUpScene();
  /// After every completed scene load ("Loading" too). A "Loading" screen that no change put
  /// up (a run started at it) goes on to the map.
  void OnSceneLoaded(const std::string& scene);

  bool loading() const { return loading_; }
  const std::string& targetScene() const { return targetScene_; }
  const std::string& sceneBasePath() const { return sceneBasePath_; }
  std::string BundleLocation(const std::string& scene) const;
  /// The held load in progress (modes 6 and 7); invalid otherwise.
  const engine::SceneLoad& currentSceneLoad() const { return currentLoad_; }
  /// Counts scene loads this manager saw complete (tests and tools).
  std::uint32_t completedLoads() const { return completedLoads_; }

 private:
  engine::Routine PlainLoad(std::string scene, float delay);
  engine::Routine FadeLoad(std::string scene, float delay);
  engine::Routine StreamLoad(std::string scene, float delay, bool fades, bool fallback);
  engine::Routine ViaLoadingLoad(std::string scene, float delay, bool fadeBack);
  engine::Routine ViaLoadingStreamLoad(std::string scene, float delay, bool fallback);
  engine::Routine HeldStreamLoad(std::string scene, float delay, bool fadeBack, bool fallback);

  /// Fades to white and waits until the screen is covered (0.3 s, and the last frames of the
  /// 1/3 s fade): nothing of the switch may show through.
  engine::Routine CoverWithWhite();
  /// The opening of every route through "Loading": wait, cover with white, clean up, show
  /// "Loading", uncover.
  engine::Routine EnterLoading(float delay);
  void FadeFromWhite();
  /// A failed bundle request: one error line, the flag cleared, and unless this request was a
  /// fallback already, one request for a scene that can take the child on.
  void RecoverFromFailedRequest(const std::string& scene, const std::string& error, bool fallback);
  void StartRoutineFor(const std::string& scene, float delay, SceneLoadMode mode, bool fallback);
  engine::Scenes* Scenes();
  void FreeUnusedAssets();

  bool loading_ = false;
  std::string sceneBasePath_;
  std::string streamingAssets_;
  /// The bundle file request of the plain stream loads in progress.
  std::optional<BundleRequest> currentRequest_;
  /// The cached fetch of the held loads.
  std::optional<engine::BundleFetch> currentFetch_;
  engine::SceneLoad currentLoad_;
  std::string targetScene_;
  std::uint32_t loadedHandler_ = 0;
  std::uint32_t completedLoads_ = 0;
  /// True while a change of ours loads "Loading" on its way to another scene.
  bool showingLoading_ = false;
};

}  // namespace game
