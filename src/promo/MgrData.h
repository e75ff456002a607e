#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/Http.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "src/core/BuildSettings.h"
#include "src/promo/PromoKind.h"

namespace game {

/// One of the root's managers: the promotion configuration and picture cache. Once per run it
/// fetches both configurations from the edition's content server, downloads the pictures that
/// are new, changed or missing into the cache one at a time, keeps those that failed in a list
/// per kind for the next run, and last stores the fresh configuration as the cached copy.
///
/// Everything from the server is untrusted: configurations are checked for shape and size,
/// picture names must be plain file names, answers are capped while they arrive, pictures must
/// be PNG or JPEG, and every cached file is written whole (temporary file, then rename).
class MgrData : public engine::Behaviour {
 public:
  /// Separator of the missing-picture lists.
  static constexpr char separator = '|';
  /// The store country code that picks the Apple edition's Chinese host.
  static constexpr std::string_view kChinaCode = "CN";

  void Fields(engine::FieldVisitor& v) {
    v("isCachaAD", isCachaAD);
    v("_ContentHost1", m_ContentHost1);
    v("_ContentHost2", m_ContentHost2);
    v("_ContentHost3", m_ContentHost3);
    v("_ContentHost4", m_ContentHost4);
    v("_ContentHost5", m_ContentHost5);
    v("_StoreCountryCode", m_StoreCountryCode);
  }
  void Awake() override;
  /// The editions that sync by themselves (GoogleFree, AmazonFree) start both syncs here, in
  /// the first frame after the root registered its managers.
  void Start() override;

  /// Master switch of both syncs.
  bool isCachaAD = false;
  /// The persistent data folder followed by "/" (set on waking).
  std::string LocalCachaUrl;
  /// The same folder as a file:// location followed by "/" (set on waking).
  std::string LocalDownloadUrl;

  /// The five content hosts (names, served over https): Google, Amazon, HuaWei, Apple in
  /// China, Apple elsewhere.
  std::string m_ContentHost1 = "promo-google.rexrescue.org";
  std::string m_ContentHost2 = "promo-amazon.rexrescue.org";
  std::string m_ContentHost3 = "promo-huawei.rexrescue.org";
  std::string m_ContentHost4 = "promo-cn.rexrescue.org";
  std::string m_ContentHost5 = "promo-apple.rexrescue.org";
  /// Two letters; empty by default.
  std::string m_StoreCountryCode;
  /// For one run, every host is this base instead ("http://127.0.0.1:8000": a scheme, a host
  /// and maybe a port; --promo-host). Empty: the hosts above over https.
  std::string hostOverride;

  /// The wall's base URL of the edition (ends in "/ad2/"); empty for an unknown edition.
  std::string GetAdServerUrl() const;
  /// The panel's base URL of the edition (ends in "/adtop/"); empty for an unknown edition.
  std::string GetAdTopServerUrl() const;
  /// The base URL of `kind` for `edition` (what the two above ask with the root's edition).
  std::string ServerUrl(PromoKind kind, ExportType edition) const;

  /// The kind's missing-picture list, whole entries in order (an absent key reads empty).
  std::vector<std::string> GetMissingPictures(PromoKind kind);
  /// Appends `name` once; nothing when the list is full (PromoCaps).
  void AddMissingPicture(PromoKind kind, std::string_view name);
  /// Removes the entry equal to `name`; every other entry stays whole.
  void RemoveMissingPicture(PromoKind kind, std::string_view name);

  /// "?t=" and a random number between 0 and 1.
  std::string MakeCacheBuster();

  /// Start the wall's / the panel's sync on this component, when isCachaAD is set and it has
  /// not started in this run.
  void StartAdSync();
  void StartAdTopSync();
  engine::Routine AdSyncRoutine();
  engine::Routine AdTopSyncRoutine();
  /// One picture into the cache: `name` from the configuration, fetched from `folderUrl` +
  /// name and written to `localFolder` under its stored name.
  engine::Routine DownloadPictureRoutine(PromoKind kind, std::string folderUrl,
                                         std::string localFolder, std::string name);

  /// Whether the kind's sync of this run has started, and whether it has ended (either way).
  bool syncStarted(PromoKind kind) const { return sync_[Index(kind)].started; }
  bool syncEnded(PromoKind kind) const { return sync_[Index(kind)].ended; }

  /// The answers the promotion takes from a server (sizes, time, where from).
  static engine::HttpOptions ConfigOptions();
  static engine::HttpOptions PictureOptions();

 private:
  struct SyncState {
    bool started = false, ended = false;
  };
  static int Index(PromoKind kind) { return kind == PromoKind::AIAD ? 1 : 0; }
  /// The shared end of both syncs' first steps: the configuration's bytes, or nothing.
  engine::Routine FetchConfig(PromoKind kind, std::string url, std::string* bytes, bool* ok);
  /// The kind's picture folder made, with stale temporary files of a killed run removed;
  /// false (with a warning) when it cannot be made.
  bool PrepareFolder(PromoKind kind, const std::string& folder);
  /// The cached configuration's text; nothing when there is none or it cannot be read.
  std::optional<std::string> ReadCachedConfig(PromoKind kind);
  /// Writes the server's copy as the cached one, whole or not at all.
  void WriteCachedConfig(PromoKind kind, const std::string& bytes);
  /// Runs the downloads of `files` one after another.
  engine::Routine DownloadAll(PromoKind kind, std::string folderUrl, std::string folder,
                              std::vector<std::string> files);

  SyncState sync_[2];
  /// Pictures asked for in this run, per kind: one that just failed as a retry is not asked
  /// for again as missing from the cache, and a name listed twice is fetched once.
  std::set<std::string> tried_[2];
};

}  // namespace game
