// MgrData's two syncs: the wall's (AdConfig.json) and the panel's (AdTopConfig.json).
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/content/FileBytes.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/platform/PlatformFacts.h"
#include "src/core/App.h"
#include "src/promo/MgrData.h"
#include "src/promo/PictureName.h"
#include "src/promo/PromoRecords.h"
#include "src/services/MgrLanguage.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr float kStartWait = 0.1f;

// A routine stopped with its request on the way takes the transfer down with it.
struct CancelOnExit {
  engine::HttpRequest request;
  ~CancelOnExit() { request.Cancel(); }
};

// Without a language manager the answer is no, so the wall sync falls back to the English button
// pictures.
bool Chinese() {
  MgrLanguage* language = App::Language();
  return language && language->Current() == LanguageType::Chinese;
}

// The part of a picture file's name before its first "." ("" for ".png": the field was empty).
std::string_view Stem(std::string_view file) { return file.substr(0, file.find('.')); }

// An empty field of the configuration: only the extension is left. (A name such as "../x.png"
// also has nothing before its first dot, but it is refused, and said so.)
bool EmptyField(std::string_view file) { return Stem(file).empty() && IsPlainFileName(file); }

// Looks for the name under which a download is stored, which CheckPictureName derives from the
// configured one. A refused name and a file system error both count as "not there"; the error code
// keeps the check from throwing.
bool ExistsIn(const std::string& folder, const std::string& file) {
  const auto checked = CheckPictureName(file);
  if (!checked) return false;
  std::error_code ec;
  return fs::is_regular_file(fs::path(folder) / checked->stored, ec);
}

// A name the server sent that is not a plain file name is left out here, once, with a warning.
bool Acceptable(engine::Log& log, const std::string& file) {
  // An empty field passes without a warning although there is nothing to fetch:
  // DownloadPictureRoutine ends silently on it.
  if (EmptyField(file) || CheckPictureName(file)) return true;
  log.Warning(
      engine::Format("MgrData: skipped the picture \"{0}\" from the server: not a plain "
                     "file name",
                     file));
  return false;
}

// The result refers into `unit`, so the unit must outlive its use. ApplePay leaves the switch and
// shares the last return, which gives every path a list.
const std::vector<std::int32_t>& DisplayList(const AdUnitMessage& unit, ExportType edition,
                                             bool fixed) {
  switch (edition) {
    case ExportType::GoogleFree:
    case ExportType::GooglePaid: return fixed ? unit.GoogleFixedAdList : unit.GoogleSmartAdList;
    case ExportType::AmazonFree:
    case ExportType::AmazonPaid: return fixed ? unit.AmazonFixedAdList : unit.AmazonSmartAdList;
    case ExportType::HuaWeiFree:
    case ExportType::HuaWeiPaid: return fixed ? unit.HuaWeiFixedAdList : unit.HuaWeiSmartAdList;
    case ExportType::ApplePay: break;
  }
  return fixed ? unit.AppleFixedAdList : unit.AppleSmartAdList;
}

}  // namespace

engine::HttpOptions MgrData::ConfigOptions() {
  engine::HttpOptions options;
  // ReadCachedConfig uses the same cap, so a configuration accepted from the server is not too
  // large to be read back in the next run.
  options.maxBytes = PromoCaps::kConfigBytes;
  options.remoteContent = true;
  options.connectTimeout = 10;
  options.totalTimeout = 30;
  return options;
}

engine::HttpOptions MgrData::PictureOptions() {
  engine::HttpOptions options;
  options.priority = engine::HttpPriority::High;
  options.maxBytes = PromoCaps::kPictureBytes;
  options.remoteContent = true;
  options.connectTimeout = 10;
  options.totalTimeout = 60;
  return options;
}

void MgrData::Start() {
  const App* app = App::Instance();
  if (!app) return;
  if (app->m_ExportType == ExportType::GoogleFree || app->m_ExportType == ExportType::AmazonFree) {
    // The two syncs run side by side. Each has its own state, folder, missing list and set of
    // tried names, so neither has to wait for the other.
    StartAdSync();
    StartAdTopSync();
  }
}

void MgrData::StartAdSync() {
  SyncState& state = sync_[Index(PromoKind::AD)];
  // The mark is set before the routine starts and is not cleared afterwards, so a sync that ended
  // early, for instance without a network, is not repeated in this run. A call made while
  // isCachaAD is off leaves no mark, and a later one can still start the sync.
  if (!isCachaAD || state.started) return;
  state.started = true;
  StartRoutine(AdSyncRoutine());
}

void MgrData::StartAdTopSync() {
  SyncState& state = sync_[Index(PromoKind::AIAD)];
  if (!isCachaAD || state.started) return;
  state.started = true;
  StartRoutine(AdTopSyncRoutine());
}

// The results come back through pointers, so the caller's variables must live until the awaited
// routine ends; both syncs keep them in their own frames. On failure `*ok` is false and `*bytes`
// is left untouched.
engine::Routine MgrData::FetchConfig(PromoKind kind, std::string url, std::string* bytes,
                                     bool* ok) {
  *ok = false;
  auto* http = runtime().Get<engine::HttpClient>();
  if (!http) co_return;
  CancelOnExit pending{http->Get(url, ConfigOptions())};
  co_await pending.request;
  if (!pending.request.ok()) {
    log().Warning(
        engine::Format("MgrData: no {0}: {1}", PlacesOf(kind).configName, pending.request.error()));
    co_return;
  }
  *bytes = std::string(pending.request.text());
  *ok = true;
}

bool MgrData::PrepareFolder(PromoKind kind, const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    if (kind == PromoKind::AD)
      log().Info("AD/Texture文件夹不存在，需要创建新的文件夹");
    else
      log().Info("不存在AIAD/Texture文件夹，路径：" + folder);
    fs::create_directories(folder, ec);
    // Both tests are needed: the error code reports a failed creation, and the second look makes
    // sure that what now stands at the path is a folder and not a plain file.
    if (ec || !fs::is_directory(folder, ec)) {
      log().Warning(engine::Format("MgrData: cannot make the folder {0}", folder));
      return false;
    }
  }
  // A run killed while writing leaves its temporary file (NAME.tmpPID) beside the whole one.
  for (const fs::path& dir : {fs::path(folder), fs::path(folder).parent_path()}) {
    // Stepped with an error code: a folder that changes under the walk ends it, never throws.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::directory_entry& entry = *it;
      const std::string name = entry.path().filename().string();
      const std::size_t tmp = name.rfind(".tmp");
      // The 4 is the length of ".tmp". After its last occurrence there must be at least one
      // character, and digits only: "icon.png.tmp4711" is removed, while "icon.tmp" and
      // "icon.tmp12a" stay.
      if (tmp == std::string::npos || tmp + 4 == name.size()) continue;
      if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(tmp + 4), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      // Uses an error code of its own, because `ec` is part of the loop condition: a file that
      // cannot be removed would otherwise end the walk.
      std::error_code removeError;
      if (entry.is_regular_file(removeError)) fs::remove(entry.path(), removeError);
    }
  }
  return true;
}

// A missing file is normal on the first run and gives nothing without a warning; a file that
// cannot be read gives nothing with one. The syncs treat both alike and let the server's copy
// stand in.
std::optional<std::string> MgrData::ReadCachedConfig(PromoKind kind) {
  const std::string path = LocalCachaUrl + std::string(PlacesOf(kind).configPath);
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::nullopt;
  std::string error;
  auto bytes = engine::ReadFileBytes(path, PromoCaps::kConfigBytes, &error);
  if (!bytes) log().Warning(engine::Format("MgrData: cannot read {0}: {1}", path, error));
  return bytes;
}

// Takes the bytes as they came from the server, not a rebuilt form, so the next run parses exactly
// what this one accepted.
void MgrData::WriteCachedConfig(PromoKind kind, const std::string& bytes) {
  const std::string path = LocalCachaUrl + std::string(PlacesOf(kind).configPath);
  std::string error;
  if (!engine::WriteFileAtomically(path, bytes, &error))
    log().Warning(
        engine::Format("MgrData: cannot write {0}: {1}; the old copy stays", path, error));
}

engine::Routine MgrData::DownloadAll(PromoKind kind, std::string folderUrl, std::string folder,
                                     std::vector<std::string> files) {
  // The cap holds per call, so the retries and the pictures found by the comparison each have
  // their own allowance.
  if (files.size() > PromoCaps::kPictures) {
    log().Warning(engine::Format("MgrData: {0} pictures asked for; the first {1} are fetched",
                                 files.size(), PromoCaps::kPictures));
    files.resize(PromoCaps::kPictures);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (kind == PromoKind::AD) log().Info(engine::Format("{0}/{1}", i, files.size()));
    // The name is marked before its download and whatever the outcome. The retry pass and the
    // comparison share the set, so the list a.png, b.png, a.png makes two requests, and none for a
    // name already retried.
    if (!tried_[Index(kind)].insert(files[i]).second) continue;
    // Awaiting inside the loop keeps it to one transfer at a time. A failed picture does not stop
    // the rest: the download routine notes it in the missing list and returns normally.
    co_await DownloadPictureRoutine(kind, folderUrl, folder, files[i]);
  }
}

// The order of the stages matters: fetch and check the server's configuration, retry the pictures
// owed from earlier runs, compare with the cached copy, download, and only then replace that copy.
// If the run dies on the way, the old versions are still on disk, so the next run finds the same
// differences and fetches them again.
engine::Routine MgrData::AdSyncRoutine() {
  // Lives in the routine's frame, so every co_return below, as well as a routine destroyed while
  // waiting, marks the sync as ended.
  struct EndMark {
    SyncState& state;
    ~EndMark() { state.ended = true; }
  } end{sync_[Index(PromoKind::AD)]};
  auto* http = runtime().Get<engine::HttpClient>();
  if (!http || !http->IsReachable()) co_return;

  log().Info("-------------------------------------------LoadAdTextureComplete:开始缓存");
  const std::string base = GetAdServerUrl();
  log().Info("AD服务器地址：" + base);
  log().Info("AD保存路径地址：" + LocalCachaUrl);
  log().Info("AD加载本地路径地址：" + LocalCachaUrl);
  // The base is empty without an App or for an unknown edition, the folder when Awake found no
  // platform facts. With an empty folder the paths below would become relative to the working
  // directory.
  if (base.empty() || LocalCachaUrl.empty()) co_return;
  co_await engine::Wait(kStartWait);

  std::string raw;
  bool fetched = false;
  co_await FetchConfig(PromoKind::AD, base + "AdConfig.json", &raw, &fetched);
  if (!fetched) co_return;
  std::string error;
  const std::optional<AdMessage> server = ParseAdMessage(raw, &error);
  if (!server) {
    log().Warning("MgrData: AdConfig.json from the server is refused (" + error +
                  "); the cache stays as it was");
    co_return;
  }

  const std::string folder = LocalCachaUrl + "AD/Texture";
  if (!PrepareFolder(PromoKind::AD, folder)) co_return;
  // Without a cached copy the server's stands in for it, so every item compares equal and
  // exactly the flagged pictures missing from the cache are fetched; the copy itself is
  // written only once the pictures are in.
  std::optional<AdMessage> local;
  if (std::optional<std::string> cached = ReadCachedConfig(PromoKind::AD)) {
    // A copy that does not parse leaves `local` empty, which skips the comparison. The retries
    // still run, and the server's copy replaces the broken one at the end, so the next run can
    // compare again.
    local = ParseAdMessage(*cached, &error);
    if (!local) log().Warning("MgrData: the cached AdConfig.json is unreadable: " + error);
  } else {
    log().Info("AD/AdConfig 不存在，需要创建新的文件");
    local = server;
  }

  const std::string pictures = base + "Texture/";
  co_await DownloadAll(PromoKind::AD, pictures, folder, GetMissingPictures(PromoKind::AD));

  // Taken after the retries, so the time logged at the end covers only the comparison and its
  // downloads.
  const double started = runtime().time.realtimeSinceStartup;
  std::vector<std::string> files;
  if (local) {
    log().Info(" AD Local config");
    const bool chinese = Chinese();
    for (const AdItemMessage& item : server->ADItemMessages) {
      // Only the button of the current language is considered.
      const std::string button =
          (chinese ? item.TitleButtonTexNameCn : item.TitleButtonTexNameEn) + ".png";
      const std::string icon = item.IconAdTexName + ".png";
      const std::string poster = item.BigAdTexName + ".jpg";
      bool found = false;
      // An item counts as found once some cached entry of its id is at least as new. With server
      // version 3, cached entries 2 and 3 match on the second; a lone 2 does not, and the item is
      // handled as an update.
      for (const AdItemMessage& old : local->ADItemMessages) {
        if (old.AppID != item.AppID) continue;
        log().Info(engine::Format("server/local {0} : {1}", item.Version, old.Version));
        if (old.Version < item.Version) continue;  // a later entry of that id may still match
        found = true;
        break;
      }
      auto add = [&](const std::string& file, const char* what) {
        if (!Acceptable(log(), file)) return;
        files.push_back(file);
        if (what) log().Info(std::string(what) + folder + "/" + file);
      };
      if (found) {
        // The supplementary case: only what is missing from the cache.
        auto missing = [&](const std::string& file, bool flag) {
          // ExistsIn answers no for a refused name, so such a name gets through to `add`, where
          // Acceptable logs it and drops it. Empty fields are stopped here, before they can be
          // logged as downloads.
          return flag && !EmptyField(file) && !ExistsIn(folder, file);
        };
        if (missing(button, item.RandomAdPoster)) add(button, "[补充下载]_btnTexName : ");
        if (missing(icon, item.RandomAd)) add(icon, "[补充下载]_iconTexName : ");
        if (missing(poster, item.RandomAdPoster)) add(poster, "[补充下载]_bigAdTexName : ");
      } else {
        // New on the server or a higher version: the flagged pictures again, present or not.
        log().Info("[覆盖下载]" + button + "|" + icon + "|" + poster);
        // The cache is not consulted, since a higher version may bring a new picture under an
        // unchanged name.
        if (item.RandomAd) add(icon, nullptr);
        if (item.RandomAdPoster) {
          add(button, nullptr);
          add(poster, nullptr);
        }
      }
    }
  }
  log().Info(engine::Format("需要下载的文件数量：{0}", files.size()));
  co_await DownloadAll(PromoKind::AD, pictures, folder, std::move(files));

  log().Info(
      engine::Format("-------------------------------------------LoadAdTextureComplete耗时:{0}",
                     runtime().time.realtimeSinceStartup - started));
  // Reached even if some downloads failed. Those names are in the missing list, so they are
  // retried next time although the versions will then compare equal.
  WriteCachedConfig(PromoKind::AD, raw);
}

// Follows the same stages as the wall's sync, but looks only at the units in this game's own
// display list and decides for each by version and by the presence of its single icon.
engine::Routine MgrData::AdTopSyncRoutine() {
  struct EndMark {
    SyncState& state;
    ~EndMark() { state.ended = true; }
  } end{sync_[Index(PromoKind::AIAD)]};
  auto* http = runtime().Get<engine::HttpClient>();
  if (!http || !http->IsReachable()) co_return;

  log().Info("---------------------------------------------------LoadAiAdTextureComplete:开始缓存");
  const std::string base = GetAdTopServerUrl();
  log().Info("AIAD服务器地址：" + base);
  log().Info("AIAD保存路径地址：" + LocalCachaUrl);
  log().Info("AIAD加载本地路径地址：" + LocalCachaUrl);
  if (base.empty() || LocalCachaUrl.empty()) co_return;
  co_await engine::Wait(kStartWait);

  std::string raw;
  bool fetched = false;
  co_await FetchConfig(PromoKind::AIAD, base + "AdTopConfig.json", &raw, &fetched);
  // Taken before the retries, so unlike the wall's figure the logged time includes them.
  const double started = runtime().time.realtimeSinceStartup;
  if (!fetched) co_return;
  std::string error;
  const std::optional<AiAdMessage> server = ParseAiAdMessage(raw, &error);
  if (!server) {
    log().Warning("MgrData: AdTopConfig.json from the server is refused (" + error +
                  "); the cache stays as it was");
    co_return;
  }

  const std::string folder = LocalCachaUrl + "AIAD/Texture";
  if (!PrepareFolder(PromoKind::AIAD, folder)) co_return;
  std::optional<AiAdMessage> local;
  if (std::optional<std::string> cached = ReadCachedConfig(PromoKind::AIAD)) {
    // If the cached copy does not parse, `local` stays empty and every listed unit is fetched
    // again. Without any cached copy the server's stands in, the versions compare equal, and only
    // absent icons are fetched.
    local = ParseAiAdMessage(*cached, &error);
    if (!local) log().Warning("MgrData: the cached AdTopConfig.json is unreadable: " + error);
  } else {
    log().Info("不存在AIAD/AdTopConfig.json文件，路径：" + LocalCachaUrl + "AIAD/AdTopConfig.json");
    local = server;
  }

  const std::string pictures = base + "Texture/";
  co_await DownloadAll(PromoKind::AIAD, pictures, folder, GetMissingPictures(PromoKind::AIAD));

  const App* app = App::Instance();
  // These point into the unit vectors of `server` and `local`, which must not change while the
  // pointers are in use.
  std::vector<const AdUnitMessage*> serverUnits, localUnits;
  // Without an App the search matches nothing, so the block below, which reads app->m_ExportType,
  // is entered only with a valid pointer.
  const auto own =
      std::find_if(server->ADUnitMessages.begin(), server->ADUnitMessages.end(),
                   [&](const AdUnitMessage& u) { return app && u.AppID == app->m_AppID; });
  if (own != server->ADUnitMessages.end()) {
    // The units are gathered in the order of the display list. An id listed twice adds its unit
    // twice, but DownloadAll fetches the icon once.
    for (const std::int32_t id : DisplayList(*own, app->m_ExportType, server->Type != 0)) {
      for (const AdUnitMessage& u : server->ADUnitMessages)
        if (u.AppID == id) serverUnits.push_back(&u);
      if (local) {
        log().Info("AIAD 本地文件存在，需要对比版本号！");
        for (const AdUnitMessage& u : local->ADUnitMessages)
          if (u.AppID == id) localUnits.push_back(&u);
      } else {
        log().Info("AIAD 本地文件不存在，需要重新加载！");
      }
    }
  }
  log().Info(engine::Format("_unitList : {0}", serverUnits.size()));

  std::vector<std::string> files;
  for (const AdUnitMessage* unit : serverUnits) {
    const std::string file = unit->iconName + ".png";
    if (local) {
      const auto old =
          std::find_if(localUnits.begin(), localUnits.end(),
                       [&](const AdUnitMessage* u) { return u->AppID == unit->AppID; });
      if (old != localUnits.end()) {
        const bool exists = ExistsIn(folder, file);
        log().Info("该路径：" + folder + "/" + file + "  是否存在：" + (exists ? "True" : "False"));
        // Skipped only when both hold. With version 4 on both sides and the icon present there is
        // nothing to do; with the icon gone, or a cached version 3, it is fetched. A unit unknown
        // to the cached copy never gets here and is fetched as new.
        if ((*old)->Version >= unit->Version && exists) continue;
      }
    }
    log().Info("AIAD覆盖/新增下载" + file);
    if (Acceptable(log(), file)) files.push_back(file);
  }
  log().Info(engine::Format("AIAD Download count : {0}", files.size()));
  co_await DownloadAll(PromoKind::AIAD, pictures, folder, std::move(files));

  log().Info(engine::Format(
      "---------------------------------------------------LoadAiAdTextureComplete耗时:{0}",
      runtime().time.realtimeSinceStartup - started));
  // Last for the same reason as in the wall's sync: until the downloads are through, the old
  // versions must stay on disk.
  WriteCachedConfig(PromoKind::AIAD, raw);
}

}  // namespace game
