/*
 * Maps the running edition to its store and opens a promoted app's page there. The link waits
 * behind the gate, and only once the gate runs the callback are the store and the link's scheme
 * checked, just before the page opens.
 */
#include "src/promo/StoreLink.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "src/core/App.h"
#include "src/info/InfoScreen.h"
#include "src/promo/PromoPicture.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

// ApplePay, like a value outside the enum, leaves the switch and ends as Store::Apple, for which
// OpenStorePage opens nothing.
Store StoreOf(ExportType edition) {
  switch (edition) {
    case ExportType::GoogleFree:
    case ExportType::GooglePaid: return Store::Google;
    case ExportType::AmazonFree:
    case ExportType::AmazonPaid: return Store::Amazon;
    case ExportType::HuaWeiFree:
    case ExportType::HuaWeiPaid: return Store::HuaWei;
    case ExportType::ApplePay: break;
  }
  return Store::Apple;
}

Store EditionStore() {
  const App* app = App::Instance();
  return StoreOf(app ? app->m_ExportType : ExportType::ApplePay);
}

void PlayAppTapClick() {
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kButtonPress, 1, 1);
}

bool IsStoreLink(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  for (const char c : url.substr(0, colon))
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Plain http is left out: a store page from our own server is never unencrypted.
  const bool store = scheme == "https" || scheme == "market" || scheme == "amzn" ||
                     scheme == "appmarket" || scheme == "itms-apps";
  return store && engine::IsOpenableUrl(url);
}

void OpenStorePage(engine::Runtime& runtime, Store store, std::string link) {
  engine::Runtime* rt = &runtime;
  // The callback owns its link but holds the runtime by pointer, so the runtime must outlive the
  // wait at the gate.
  info::BehindGate(runtime, [rt, store, link = std::move(link)] {
    if (store == Store::Apple) return;
    if (!IsStoreLink(link)) {
      rt->log.Warning("Promotion: store link dropped (not a store link): " + ForLog(link));
      return;
    }
    info::OpenUrl(*rt, link);
  });
}

}  // namespace game
