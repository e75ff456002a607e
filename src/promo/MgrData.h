#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "src/core/BuildSettings.h"
#include "src/promo/PromoKind.h"

namespace game {

/// One of the root's managers: the promotion configuration and picture cache. It chooses the
/// content server of the edition, and keeps the pictures whose download failed in a list per
/// kind in the settings store, to be fetched again on the next run.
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
};

}  // namespace game
