/*
 * Runs the top promotion panel as two routines. The first fetches and parses the configuration,
 * has ChooseAppIds turn it into an ordered id list, resolves those ids to units, gives each icon
 * one unit and slides the panel in. Wherever a step cannot go on, it simply ends, so the panel
 * stays put and shown() stays false. The second routine is started by the first after the slide
 * and goes round the icons with no end of its own.
 */
#include "src/promo/AiAdPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/net/Http.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIWidgets.h"
#include "src/core/App.h"
#include "src/promo/AiAdIcon.h"
#include "src/promo/MgrData.h"
#include "src/promo/PromoPicture.h"
#include "src/promo/PromoShuffle.h"
#include "src/promo/PromoState.h"
#include "src/promo/StoreLink.h"
#include "src/relays/Detection.h"

namespace game {

void AiAdPanel::Start() { StartRoutine(AdTopShow()); }

// Works on the message's own lists: the erase and the reordering change `m`, and the caller
// receives a copy of the result. A type of 0 selects the smart list, which is also passed to
// MoveRandomToFront; another type selects the fixed list, whose order is kept.
std::vector<std::int32_t> AiAdPanel::ChooseAppIds(AiAdMessage& m, std::int32_t ownId, int store,
                                                  engine::Runtime& runtime) {
  if (m.m_GeneralMode) {
    std::vector<std::int32_t>& list =
        m.m_GeneralAdType != 0 ? m.m_GeneralFixedAdList : m.m_GeneralSmartAdList;
    std::erase(list, ownId);
    if (m.m_GeneralAdType == 0) MoveRandomToFront(list, list.size(), runtime.random);
    return list;
  }
  for (AdUnitMessage& u : m.ADUnitMessages) {
    if (u.AppID != ownId) continue;
    const bool fixed = m.Type != 0;
    std::vector<std::int32_t>* list = nullptr;
    switch (static_cast<Store>(store)) {
      case Store::Google: list = fixed ? &u.GoogleFixedAdList : &u.GoogleSmartAdList; break;
      case Store::Amazon: list = fixed ? &u.AmazonFixedAdList : &u.AmazonSmartAdList; break;
      case Store::HuaWei: list = fixed ? &u.HuaWeiFixedAdList : &u.HuaWeiSmartAdList; break;
      case Store::Apple: list = fixed ? &u.AppleFixedAdList : &u.AppleSmartAdList; break;
    }
    if (!fixed) MoveRandomToFront(*list, list->size(), runtime.random);
    return *list;
  }
  return {};
}

engine::Routine AiAdPanel::AdTopShow() {
  engine::Ref<engine::Object> ad = m_Ad;
  // The callback captures a copy of the reference instead of `this`, and tests it before use.
  Detection::IfWideScreen(runtime(), [ad] {
    if (ad) ad->transform().SetLocalPosition({240, -61.1f, 0});
  });
  auto* http = runtime().Get<engine::HttpClient>();
  if (!http || !http->IsReachable()) co_return;
  PromoState& state = PromoState::Of(runtime());
  MgrData* data = App::Data();
  state.AdUrl = data ? data->GetAdTopServerUrl() : std::string();
  co_await engine::Wait(0.1f);

  const std::string url = state.AdUrl + "AdTopConfig.json";
  engine::HttpOptions options;
  options.maxBytes = PromoCaps::kConfigBytes;
  struct Cancel {
    engine::HttpRequest request;
    ~Cancel() { request.Cancel(); }
  } guard{http->Get(url, options)};
  co_await guard.request;
  if (guard.request.ok()) {
    std::string why;
    m_AiAdMessage = ParseAiAdMessage(guard.request.text(), &why);
    if (!m_AiAdMessage) log().Warning("AIAD : " + ForLog(why));
  } else {
    log().Warning("AIAD : " + ForLog(guard.request.error()));
  }
  log().Info("AIAD :" + ForLog(url));
  if (!m_AiAdMessage) co_return;
  MaxNum = m_AiAdMessage->MaxNum;
  if (m_BG)
    if (auto* sprite = m_BG->GetComponent<engine::UISprite>()) {
      const AdColor& c = m_AiAdMessage->BGColor;
      sprite->color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
  App* app = App::Instance();
  const std::int32_t ownId = app ? app->m_AppID : 0;
  const Store store = StoreOf(app ? app->m_ExportType : ExportType::ApplePay);
  appIds = ChooseAppIds(*m_AiAdMessage, ownId, static_cast<int>(store), runtime());
  // The sign is tested before the cast, as -1 would turn into a huge size. Past this line
  // appIds[i] is in range for the whole loop below.
  if (MaxNum < 0 || appIds.size() < static_cast<std::size_t>(MaxNum)) co_return;
  for (std::size_t i = 0; i < static_cast<std::size_t>(MaxNum); ++i)
    for (const AdUnitMessage& u : m_AiAdMessage->ADUnitMessages)
      if (u.AppID == appIds[i]) UnitList.push_back(u);
  log().Info("AIAD :" + std::to_string(UnitList.size()));
  // An id without a unit adds nothing above, so MaxNum 3 with one unknown id gives two units and
  // ends here.
  if (UnitList.size() != kShown || m_Icons.size() < kShown) co_return;
  for (std::size_t i = 0; i < kShown; ++i)
    if (m_Icons[i]) m_Icons[i]->LoadAppIcon(UnitList[i]);
  shown_ = true;
  if (m_TweenPosition) m_TweenPosition->PlayForward();
  co_await engine::Wait(1.5f);
  StartRoutine(IE_ShakeAni());
}

engine::Routine AiAdPanel::IE_ShakeAni() {
  for (;;) {
    for (auto& icon : m_Icons) {
      if (icon) icon->SpinIcon();
      // The wait also follows an empty slot, so three slots always make a round of 3 * 0.6 + 2 =
      // 3.8 seconds.
      co_await engine::Wait(0.6f);
    }
    co_await engine::Wait(2);
  }
}

}  // namespace game
