/*
 * Drives a promotion button that downloads a JSON configuration, picks an app from it, shows that
 * app's title picture and opens the promotion wall on a tap. RefreshButton does the network work
 * and calls ChooseApp, which also leaves the shuffled poster and icon lists in the shared
 * PromoState for the wall to lay out. In loop mode Update starts each refresh from a timer;
 * otherwise Start and WallClosed start it directly. Opening the wall pauses the loop until the
 * wall calls WallClosed.
 */
#include "src/promo/AdButton.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidgets.h"
#include "src/core/App.h"
#include "src/core/QuitApp.h"
#include "src/info/InfoScreen.h"
#include "src/promo/AdView.h"
#include "src/promo/MgrData.h"
#include "src/promo/PromoPicture.h"
#include "src/promo/PromoShuffle.h"
#include "src/promo/PromoState.h"
#include "src/promo/StoreLink.h"
#include "src/relays/Detection.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

namespace {
bool Reachable(engine::Runtime& runtime) {
  // A runtime without an HTTP client counts as offline.
  auto* http = runtime.Get<engine::HttpClient>();
  return http && http->IsReachable();
}
}  // namespace

void AdButton::Start() {
  if (m_LoopShow) {
    // Starting above the limit (6.6 against 5.6) makes the first Update begin a cycle at once
    // instead of waiting a full period.
    cycleTimer_ = kShowTime + 1;
    isShow_ = true;
  } else {
    StartRoutine(RefreshButton());
  }
  if (m_Button) {
    // The listener holds a reference rather than a bare this, so a click that arrives after the
    // button is destroyed does nothing.
    engine::Ref<AdButton> self(this);
    engine::UIEventListener::Get(m_Button->object())->onClick += [self](engine::Object*) {
      if (self && self->armed_) self->OnButtonTap();
    };
  }
}

void AdButton::Update() {
  if (!m_LoopShow || !isShow_) return;
  if (cycleTimer_ > kShowTime) {
    cycleTimer_ = 0;
    if (m_Tween) m_Tween->PlayReverse();
    engine::Ref<AdButton> self(this);
    if (MgrTool* tool = App::Tool())
      tool->DelayCall(
          0.3f,
          [self] {
            // The button may have been hidden or destroyed during the 0.3 second slide out, so
            // both are checked again before the new picture is fetched.
            if (self && self->isShow_) self->StartRoutine(self->RefreshButton());
          },
          true);
  } else {
    cycleTimer_ += runtime().time.deltaTime;
  }
}

void AdButton::HideButton() {
  isShow_ = false;
  if (m_Tween) m_Tween->PlayReverse();
  // Leaves the timer past its limit, so the first Update after ShowButton refreshes immediately.
  cycleTimer_ = kShowTime + 1;
}

// Requires state.Message to be set; RefreshButton returns early when it is not. A result of 0
// means that no app was chosen.
int AdButton::ChooseApp() {
  PromoState& state = PromoState::Of(runtime());
  AdMessage& m = *state.Message;
  App* app = App::Instance();
  const std::int32_t own = app ? app->m_AppID : 0;
  // Type 0 uses the configured order and skips this app only in first place: with own id 7, the
  // list {7, 9} gives 9, {9, 7} gives 9 and {7} gives 0.
  if (m.Type == 0) {
    if (m.PosterList.empty()) return 0;
    if (m.PosterList[0] != own) return m.PosterList[0];
    return m.PosterList.size() > 1 ? m.PosterList[1] : 0;
  }
  state.m_PosterMaxNum = m.PosterNum;
  std::vector<std::int32_t> posters;
  for (const AdItemMessage& item : m.ADItemMessages)
    if (item.RandomAdPoster && item.AppID != own) posters.push_back(item.AppID);
  // Fewer than four posters ends random mode here, before either shared list is replaced. The
  // check also keeps a negative number out of the unsigned conversion below.
  if (state.m_PosterMaxNum < 4) return 0;
  const auto count = static_cast<std::size_t>(state.m_PosterMaxNum);
  TrimRandomly(posters, count, runtime().random);
  MoveRandomToFront(posters, count, runtime().random);
  state.RandomPosterList = posters;
  const Store store = StoreOf(app ? app->m_ExportType : ExportType::ApplePay);
  switch (store) {
    case Store::Google: state.m_MaxNum = m.GoogleMaxNum; break;
    case Store::Amazon: state.m_MaxNum = m.AmazonMaxNum; break;
    case Store::HuaWei: state.m_MaxNum = m.HuaWeiMaxNum; break;
    case Store::Apple: state.m_MaxNum = m.AppMaxNum; break;
  }
  std::vector<std::int32_t> icons;
  for (const AdItemMessage& item : m.ADItemMessages)
    if (item.RandomAd && !StoreLinkOf(item, store).empty() && item.AppID != own)
      icons.push_back(item.AppID);
  log().Info("RandomList : " + std::to_string(icons.size()));
  // A negative limit becomes 0 before the conversion; otherwise it would turn into a huge unsigned
  // count.
  const auto iconCount = static_cast<std::size_t>(std::max(state.m_MaxNum, 0));
  TrimRandomly(icons, iconCount, runtime().random);
  MoveRandomToFront(icons, iconCount, runtime().random);
  state.RandomList = icons;
  // The button advertises the same app that stands first in the shared poster list, so the wall
  // opens with that poster in the middle.
  return posters.empty() ? 0 : posters.front();
}

engine::Routine AdButton::RefreshButton() {
  if (m_Ad) Detection::PlaceForWideScreen(*m_Ad, WideScreenSlot::Ad);
  if (!Reachable(runtime())) {
    log().Info("show");
    world().Destroy(&object());
    co_return;
  }
  PromoState& state = PromoState::Of(runtime());
  // The flag belongs to this button while the message is shared. It is cleared only after a
  // successful parse, so a failed download or bad JSON is tried again on the next refresh, and an
  // older shared message stays in use meanwhile.
  if (fetchNeeded_) {
    MgrData* data = App::Data();
    state.AdUrlRoot = data ? data->GetAdServerUrl() : std::string();
    co_await engine::Wait(0.1f);
    const std::string url = state.AdUrlRoot + "AdConfig.json";
    if (auto* http = runtime().Get<engine::HttpClient>()) {
      engine::HttpOptions options;
      options.maxBytes = PromoCaps::kConfigBytes;
      // The request is cancelled when this guard leaves scope, which also covers the routine being
      // destroyed while it is suspended on the download.
      struct Cancel {
        engine::HttpRequest request;
        ~Cancel() { request.Cancel(); }
      } guard{http->Get(url, options)};
      co_await guard.request;
      if (guard.request.ok()) {
        std::string why;
        if (auto parsed = ParseAdMessage(guard.request.text(), &why)) {
          state.Message = std::move(parsed);
          fetchNeeded_ = false;
        } else {
          log().Warning("AD: " + ForLog(why));
        }
      } else {
        log().Warning("AD: " + ForLog(guard.request.error()));
      }
    }
    log().Info(ForLog(url));
  } else if (state.Message) {
    log().Info("不在从服务器拉取，广告json已经缓存到本地。");
  } else {
    // This button has fetched before but the shared message is gone, so the next refresh downloads
    // it again; this one ends just below.
    fetchNeeded_ = true;
  }
  if (!state.Message) co_return;
  shownApp_ = ChooseApp();
  // A copy, because the loop waits for downloads and another refresh may replace the shared
  // message during a wait, which would invalidate the iteration.
  const std::vector<AdItemMessage> items = state.Message->ADItemMessages;
  const bool chinese = info::IsChinese();
  for (const AdItemMessage& item : items) {
    if (item.AppID != shownApp_) continue;
    const std::string file =
        (chinese ? item.TitleButtonTexNameCn : item.TitleButtonTexNameEn) + ".png";
    const std::optional<std::string> url =
        PictureUrl(runtime(), PromoKind::AD, state.AdUrlRoot, file);
    if (!url) {
      log().Warning("AD: picture name refused: " + ForLog(file));
      continue;
    }
    log().Info(ForLog(*url));
    std::optional<std::vector<std::uint8_t>> picture;
    std::string failure;
    // The callback writes to locals by reference. That works because the routine is suspended here
    // and its frame keeps them alive until the fetch ends.
    co_await FetchPicture(runtime(), *url,
                          [&](const std::string* error, std::vector<std::uint8_t> bytes) {
                            if (error)
                              failure = *error;
                            else
                              picture = std::move(bytes);
                          });
    if (!picture) {
      log().Warning("AD: " + ForLog(failure));
      continue;
    }
    if (m_Button) m_Button->SetDownload(std::move(*picture));
    // The button may have been hidden while the picture was loading. In loop mode it then keeps
    // the new picture but does not slide in.
    if (m_Tween && (!m_LoopShow || isShow_)) {
      m_Tween->SetEnabled(true);
      m_Tween->PlayForward();
    }
  }
  log().Info("show");
}

void AdButton::OnButtonTap() {
  // Taps are ignored from here until the delayed call below sets the flag again, so a quick double
  // tap does not open two walls.
  armed_ = false;
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kButtonPress, 1, 1);
  if (Reachable(runtime())) {
    auto* scenes = runtime().Get<engine::Scenes>();
    engine::UIRoot* ui = engine::UIRoot::Find(runtime());
    engine::Object* wall =
        scenes ? scenes->Instantiate(AdView::kTemplate, ui ? &ui->object() : nullptr) : nullptr;
    if (!wall) {
      log().Error(std::string("AD: the built-in resource \"") + AdView::kTemplate +
                  "\" could not be made");
    } else {
      // Gives the wall its way back: it calls WallClosed through this reference when it closes.
      if (auto* view = wall->GetComponent<AdView>()) view->m_AdButton = this;
      if (m_Tween) m_Tween->PlayReverse();
      if (auto* back = world().FindObjectOfType<QuitApp>()) back->RegisterView(wall);
      if (m_LoopShow) {
        // The loop stands still while the wall is open, and the full timer makes it refresh on the
        // first Update after WallClosed sets isShow_.
        cycleTimer_ = kShowTime + 1;
        isShow_ = false;
      }
    }
  }
  engine::Ref<AdButton> self(this);
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(kRearm, [self] {
      if (self) self->armed_ = true;
    });
}

void AdButton::WallClosed() {
  if (m_LoopShow)
    isShow_ = true;
  else
    StartRoutine(RefreshButton());
}

}  // namespace game
