#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "src/core/BuildSettings.h"

namespace engine {
class Runtime;
class Services;
}  // namespace engine

namespace game {

class MgrAudio;
class MgrBundle;
class MgrData;
class MgrLanguage;
class MgrLevel;
class MgrPrefab;
class MgrResource;
class MgrScene;
class MgrTool;

/// Settings of a run that override the "App" template's (--edition, --debug).
struct AppOverrides {
  std::optional<ExportType> exportType = std::nullopt;
  std::optional<ExportModel> exportModel = std::nullopt;
  /// One base for every promotion content host (--promo-host); empty: the content's hosts.
  std::string promoHost = {};
};

/// The root of the running game: the build settings of the installation and the registry of
/// managers, reached by every other component through the static accessors. The root object
/// is made from the built-in template "App" on the first accessor call (or is in the first
/// scene) and survives every scene change.
///
/// The registry is the game's one piece of global state. The engine has none, so the game is
/// attached to the runtime it runs in before anything asks for a manager.
class App : public engine::Behaviour {
 public:
  using Overrides = AppOverrides;

  /// Binds the registry to the run; everything the accessors make lives there. Detached again
  /// when the run shuts down, after its world is gone and before its services go.
  static void Attach(engine::Services& services, Overrides overrides = {});
  /// Binds the registry to `runtime` alone (a caller that owns the run's shutdown).
  static void Attach(engine::Runtime& runtime, Overrides overrides = {});
  /// Forgets the runtime and every slot; call before that runtime goes.
  static void Detach();

  static App* Instance();
  static MgrTool* Tool();
  static MgrData* Data();
  static MgrLanguage* Language();
  static MgrResource* Resource();
  static MgrBundle* Bundle();
  static MgrAudio* Audio();
  static MgrPrefab* Prefab();
  static MgrLevel* Level();
  /// The current scene's manager; a plain one on a new "MgrScene" object when there is none.
  static MgrScene* Scene();
  static void RegisterScene(MgrScene* scene);
  /// Whether this start is the first of the installation.
  static bool FirstRun();
  /// The runtime the registry is attached to; nullptr when none.
  static engine::Runtime* AttachedRuntime();

  void Fields(engine::FieldVisitor& v);
  void Awake() override;
  void OnDestroy() override;

  /// Template names, not objects: content refers to templates by name.
  std::string m_FingerGesture;
  std::string m_DebugConsole;
  ExportType m_ExportType = ExportType::GoogleFree;
  AssetType m_AssetType = AssetType::Bundle;
  ExportModel m_ExportModel = ExportModel::Release;
  std::int32_t m_AppID = 0;
  bool m_UseKidLock = false;
  std::string m_RateUrlApplePay, m_RateUrlGoogleFree, m_RateUrlAmazonFree, m_RateUrlHuaWeiFree,
      m_RateUrlGooglePaid, m_RateUrlAmazonPaid, m_RateUrlHuaWeiPaid;
  std::string m_StoreUrlGoogle, m_StoreUrlAmazon, m_StoreUrlHuaWei;

  /// The rating page of this build's edition.
  const std::string& RateUrl() const;

 private:
  void FindManagers();
};

}  // namespace game
