/*
 * Creates the game's root object on demand and hands out the managers that live with it. Attach
 * names the runtime; the first manager accessor then instantiates the "App" template through
 * Instance, and App::Awake fills the slots by way of FindManagers and applies the overrides and
 * start-up settings. All of this shares the one Registry behind State, so one run is attached at a
 * time. If Attach was not called, a waking App or a registering MgrScene supplies the runtime.
 * MgrScene has an object of its own and registers itself.
 */
#include "src/core/App.h"

#include "engine/app/Services.h"
#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scenes.h"
#include "src/core/MgrScene.h"
#include "src/level/MgrLevel.h"
#include "src/promo/MgrData.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrBundle.h"
#include "src/services/MgrLanguage.h"
#include "src/services/MgrPrefab.h"
#include "src/services/MgrResource.h"
#include "src/services/MgrTool.h"

namespace game {

namespace {

// The registry: one per process, as the game is written. Slots are weak, so a manager that is
// gone reads as empty instead of dangling.
struct Registry {
  // A plain pointer, unlike the slots below, so Detach has to clear it before the runtime goes.
  engine::Runtime* runtime = nullptr;
  App::Overrides overrides;
  engine::Ref<App> instance;
  engine::Ref<MgrTool> tool;
  engine::Ref<MgrData> data;
  engine::Ref<MgrLanguage> language;
  engine::Ref<MgrResource> resource;
  engine::Ref<MgrBundle> bundle;
  engine::Ref<MgrAudio> audio;
  engine::Ref<MgrPrefab> prefab;
  engine::Ref<MgrLevel> level;
  engine::Ref<MgrScene> scene;
  // Set by App::Awake; App::FirstRun only reads it and does not create the root, so it is false
  // until the root has woken.
  bool firstRun = false;
  // True only while Instance is instantiating the template.
  bool creating = false;
};

Registry& State() {
  // Built on first use, so it does not depend on the order in which other statics are initialised.
  static Registry registry;
  return registry;
}

template <class T>
T* Slot(const engine::Ref<T>& slot) {
  // The slot is passed by reference and read after this call, so it shows what App::Awake has just
  // put there.
  App::Instance();
  return slot.get();
}

}  // namespace

void App::Attach(engine::Runtime& runtime, Overrides overrides) {
  // Drops the slots of an earlier run so that none of its managers can be handed out in this one.
  Detach();
  State().runtime = &runtime;
  State().overrides = overrides;
}

void App::Attach(engine::Services& services, Overrides overrides) {
  Attach(services.runtime(), overrides);
  engine::Runtime* runtime = &services.runtime();
  // A later Attach to another run must not be undone by this run's shutdown.
  services.AtShutdown([runtime] {
    if (State().runtime == runtime) Detach();
  });
}

// Only forgets the references; the objects themselves stay with their runtime.
void App::Detach() { State() = Registry{}; }

App* App::Instance() {
  Registry& s = State();
  if (s.instance) return s.instance.get();
  // Asked while the root's own template is being built: nothing to hand out yet.
  if (!s.runtime || s.creating) return nullptr;
  auto* scenes = s.runtime->Get<engine::Scenes>();
  if (!scenes) {
    s.runtime->log.Error("App: there is no scene service to make the root from");
    return nullptr;
  }
  // Components that wake inside Instantiate may ask for managers. Without this flag such a
  // request, made before App::Awake has set the instance, would start building a second root.
  s.creating = true;
  engine::Object* root = scenes->Instantiate("App");
  s.creating = false;
  if (!root) {
    s.runtime->log.Error("App: the built-in resource \"App\" could not be made");
    return nullptr;
  }
  root->SetName("App");
  // The instance is set by App::Awake during Instantiate, so an empty one here means no App
  // component woke.
  if (!s.instance) s.runtime->log.Error("App: the \"App\" template carries no App component");
  return s.instance.get();
}

MgrTool* App::Tool() { return Slot(State().tool); }
MgrData* App::Data() { return Slot(State().data); }
MgrLanguage* App::Language() { return Slot(State().language); }
MgrResource* App::Resource() { return Slot(State().resource); }
MgrBundle* App::Bundle() { return Slot(State().bundle); }
MgrAudio* App::Audio() { return Slot(State().audio); }
MgrPrefab* App::Prefab() { return Slot(State().prefab); }
MgrLevel* App::Level() { return Slot(State().level); }
bool App::FirstRun() { return State().firstRun; }
engine::Runtime* App::AttachedRuntime() { return State().runtime; }

MgrScene* App::Scene() {
  Registry& s = State();
  if (s.scene) return s.scene.get();
  if (!s.runtime) return nullptr;
  engine::Object* holder = s.runtime->world().CreateObject("MgrScene");
  auto* scene = holder->AddComponent<MgrScene>();  // registers itself as it wakes
  // Normally the component has put itself in the slot by now; if it has not, the new one is still
  // returned.
  return s.scene ? s.scene.get() : scene;
}

void App::RegisterScene(MgrScene* scene) {
  Registry& s = State();
  if (!scene) {
    if (s.runtime) s.runtime->log.Error("MgrScene Error!");
    return;
  }
  // Lets a scene that wakes without an earlier Attach supply its own runtime, which Instance
  // needs.
  if (!s.runtime) s.runtime = &scene->runtime();
  // Asks for the root first, so that its managers can be in place before the scene is published.
  Instance();
  // The latest scene to register replaces the one before it.
  s.scene = scene;
}

void App::Fields(engine::FieldVisitor& v) {
  // The visitor knows each field by its string, so a member can be renamed freely, but a changed
  // string no longer matches data stored under the old one.
  v("_FingerGesture", m_FingerGesture);
  v("_DebugConsole", m_DebugConsole);
  v("_ExportType", m_ExportType);
  v("_AssetType", m_AssetType);
  v("_ExportModel", m_ExportModel);
  v("_AppID", m_AppID);
  v("_UseKidLock", m_UseKidLock);
  v("_RateUrlApplePay", m_RateUrlApplePay);
  v("_RateUrlGoogleFree", m_RateUrlGoogleFree);
  v("_RateUrlAmazonFree", m_RateUrlAmazonFree);
  v("_RateUrlHuaWeiFree", m_RateUrlHuaWeiFree);
  v("_RateUrlGooglePaid", m_RateUrlGooglePaid);
  v("_RateUrlAmazonPaid", m_RateUrlAmazonPaid);
  v("_RateUrlHuaWeiPaid", m_RateUrlHuaWeiPaid);
  v("_StoreUrlGoogle", m_StoreUrlGoogle);
  v("_StoreUrlAmazon", m_StoreUrlAmazon);
  v("_StoreUrlHuaWei", m_StoreUrlHuaWei);
}

const std::string& App::RateUrl() const {
  switch (m_ExportType) {
    case ExportType::GoogleFree: return m_RateUrlGoogleFree;
    case ExportType::GooglePaid: return m_RateUrlGooglePaid;
    case ExportType::AmazonFree: return m_RateUrlAmazonFree;
    case ExportType::AmazonPaid: return m_RateUrlAmazonPaid;
    case ExportType::HuaWeiFree: return m_RateUrlHuaWeiFree;
    case ExportType::HuaWeiPaid: return m_RateUrlHuaWeiPaid;
    case ExportType::ApplePay: return m_RateUrlApplePay;
  }
  // Reached only when the value matches no case above.
  return m_RateUrlGoogleFree;
}

namespace {
// The first component of type T on the root or anywhere beneath it; else a new child object
// named after the class carrying one (it wakes as it is added).
template <class T>
T* FindOrMake(engine::Object& root, const char* name) {
  if (T* found = root.GetComponentInChildren<T>(true)) return found;
  engine::Object* holder = root.world().CreateObject(name);
  T* made = holder->AddComponent<T>();
  // Parented after AddComponent, so the manager's Awake runs while its holder is not yet under the
  // root.
  holder->transform().SetParent(&root.transform(), false);
  return made;
}

template <class T>
T* Child(engine::Object& root, const char* name) {
  engine::Transform* child = root.transform().Find(name);
  // Unlike FindOrMake this creates nothing: a missing child and a child without the component both
  // give null.
  return child ? child->object().GetComponent<T>() : nullptr;
}
}  // namespace

void App::FindManagers() {
  Registry& s = State();
  engine::Object& root = object();
  // Data and language are filled first, so managers woken by the FindOrMake calls below can
  // already reach them. Either may be null, which is why Awake checks them before use.
  s.data = Child<MgrData>(root, "MgrData");
  s.language = Child<MgrLanguage>(root, "MgrLanguage");
  s.tool = FindOrMake<MgrTool>(root, "MgrTool");
  s.resource = FindOrMake<MgrResource>(root, "MgrResource");
  s.bundle = FindOrMake<MgrBundle>(root, "MgrBundle");
  s.audio = FindOrMake<MgrAudio>(root, "MgrAudio");
  s.prefab = FindOrMake<MgrPrefab>(root, "MgrPrefab");
  s.level = FindOrMake<MgrLevel>(root, "MgrLevel");
}

void App::Awake() {
  Registry& s = State();
  if (!s.runtime) s.runtime = &runtime();
  // Must come before FindManagers: a manager that wakes there and calls an accessor needs Instance
  // to return this root.
  if (!s.instance) s.instance = this;
  // Overrides replace the values loaded from the template, and have to do so before the switch on
  // m_ExportModel below.
  if (s.overrides.exportType) m_ExportType = *s.overrides.exportType;
  if (s.overrides.exportModel) m_ExportModel = *s.overrides.exportModel;

  world().DontDestroyOnLoad(&object());
  FindManagers();
  // Has to follow FindManagers, which fills the data slot; an empty host leaves the manager's own
  // setting alone.
  if (!s.overrides.promoHost.empty() && s.data) s.data->hostOverride = s.overrides.promoHost;

  // The frame rate is requested on phones only; other platforms keep theirs.
  if (auto* platform = runtime().Get<engine::PlatformFacts>();
      platform && (platform->IsAndroid() || platform->IsIPhone()))
    platform->SetTargetFrameRate(60);

  if (auto* settings = runtime().Get<engine::Settings>()) {
    // Only the presence of the key counts, not its value, so it is tested before it is written.
    // Every later start with the same store finds it and is not a first run.
    s.firstRun = !settings->HasKey("FirstRun");
    if (s.firstRun) settings->SetString("FirstRun", "false");
  } else {
    log().Warning("App: no settings store; this start counts as the first");
    s.firstRun = true;
  }

  auto* scenes = runtime().Get<engine::Scenes>();
  if (!m_FingerGesture.empty() && scenes) {
    // The recogniser serves every scene, so it survives scene changes like the root does.
    if (engine::Object* gesture = scenes->Instantiate(m_FingerGesture))
      world().DontDestroyOnLoad(gesture);
  }

  MgrLanguage* language = s.language.get();
  switch (m_ExportModel) {
    case ExportModel::Debug:
      if (language) language->type = LanguageSource::Player;
      if (!m_DebugConsole.empty() && scenes)
        if (engine::Object* console = scenes->Instantiate(m_DebugConsole))
          world().DontDestroyOnLoad(console);
      log().Info("<color=#DC00FFFF>Test Model !</color>");
      log().SetEnabled(true);
      break;
    case ExportModel::Release:
      if (language) language->type = LanguageSource::System;
      // Logged before the log is switched off on the next line.
      log().Info("<color=#DC00FFFF>Release Model !</color>");
      log().SetEnabled(false);
      break;
  }
  log().Info(engine::Format("<color=#ff0000>{0}</color>", "RELEASE"));
}

// When a second App goes while the registered one lives, the registry is left alone. An empty
// instance also leads to Detach, because the weak reference may already read as empty while its
// own object is being destroyed.
void App::OnDestroy() {
  // The root only goes when its runtime does: forget everything that lived there.
  if (State().instance.get() == this || !State().instance) App::Detach();
}

}  // namespace game
