/*
 * Supplies what the promotion syncs build on: the cache folder as a path and as a URL, the server
 * base for an edition, and the list of pictures still owed, kept per kind as one string in the
 * settings. Awake has to come before a sync, which gives up while LocalCachaUrl is empty. The list
 * methods read the setting afresh on each call and keep no copy in memory.
 */
#include "src/promo/MgrData.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/platform/Settings.h"
#include "src/core/App.h"
#include "src/promo/MissingList.h"
#include "src/promo/PromoRecords.h"

namespace game {

void MgrData::Awake() {
  auto* platform = runtime().Get<engine::PlatformFacts>();
  if (!platform) {
    log().Warning("MgrData: no platform facts; the promotion cache has no folder");
    return;
  }
  const std::string folder = platform->persistentDataPath().string();
  LocalCachaUrl = folder + "/";
  LocalDownloadUrl = engine::FileUrl(folder) + "/";
}

std::string MgrData::ServerUrl(PromoKind kind, ExportType edition) const {
  const std::string* host = nullptr;
  switch (edition) {
    case ExportType::GoogleFree:
    case ExportType::GooglePaid: host = &m_ContentHost1; break;
    case ExportType::AmazonFree:
    case ExportType::AmazonPaid: host = &m_ContentHost2; break;
    case ExportType::HuaWeiFree:
    case ExportType::HuaWeiPaid: host = &m_ContentHost3; break;
    case ExportType::ApplePay:
      // Exactly "CN": a lower-case or empty code is another country.
      host = m_StoreCountryCode == kChinaCode ? &m_ContentHost4 : &m_ContentHost5;
      break;
  }
  // An edition outside the cases has no host and yields an empty URL, on which the syncs stop.
  // This comes before the override, so the override does not help such an edition.
  if (!host) return {};
  const std::string_view path = PlacesOf(kind).serverPath;
  // The path brings its own leading slash, so all trailing slashes of the override are dropped
  // first.
  if (!hostOverride.empty()) {
    std::string base = hostOverride;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + std::string(path);
  }
  return "https://" + *host + std::string(path);
}

std::string MgrData::GetAdServerUrl() const {
  const App* app = App::Instance();
  return app ? ServerUrl(PromoKind::AD, app->m_ExportType) : std::string();
}

std::string MgrData::GetAdTopServerUrl() const {
  const App* app = App::Instance();
  return app ? ServerUrl(PromoKind::AIAD, app->m_ExportType) : std::string();
}

std::vector<std::string> MgrData::GetMissingPictures(PromoKind kind) {
  auto* settings = runtime().Get<engine::Settings>();
  if (!settings) return {};
  const std::string text = settings->GetString(PlacesOf(kind).missingKey);
  std::vector<std::string> names = MissingList::Split(text);
  // Shortens only the returned copy; the stored string keeps its length.
  if (names.size() > PromoCaps::kMissingEntries) names.resize(PromoCaps::kMissingEntries);
  for (std::size_t i = 0; i < names.size(); ++i) log().Info(std::to_string(i) + " " + names[i]);
  return names;
}

void MgrData::AddMissingPicture(PromoKind kind, std::string_view name) {
  auto* settings = runtime().Get<engine::Settings>();
  if (!settings) return;
  const std::string_view key = PlacesOf(kind).missingKey;
  const std::string text = settings->GetString(key);
  if (MissingList::Contains(text, name)) return;
  const std::string added = MissingList::Added(text, name);
  // The limits are tested on the list as it would become, so one that lands exactly on a limit is
  // still stored.
  if (MissingList::Split(added).size() > PromoCaps::kMissingEntries ||
      added.size() > PromoCaps::kMissingBytes) {
    log().Warning(engine::Format("MgrData: the missing-picture list {0} is full; {1} is not kept",
                                 key, name));
    return;
  }
  log().Info(added);
  settings->SetString(key, added);
}

void MgrData::RemoveMissingPicture(PromoKind kind, std::string_view name) {
  auto* settings = runtime().Get<engine::Settings>();
  if (!settings) return;
  const std::string_view key = PlacesOf(kind).missingKey;
  const std::string text = settings->GetString(key);
  // Called after every successful download, mostly for names that were never listed; leaving here
  // spares those a settings write.
  if (!MissingList::Contains(text, name)) return;
  settings->SetString(key, MissingList::Removed(text, name));
}

std::string MgrData::MakeCacheBuster() {
  return "?t=" + engine::Format("{0}", runtime().random.Value());
}

}  // namespace game
