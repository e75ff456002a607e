/*
 * Builds the promotion wall from the shared configuration and takes it down again. Start chooses
 * the poster and icon lists, random or fixed by message type, and starts two routines that create
 * the items one at a time with short waits between them. The icon routine finally places the
 * bottom marker under the last row. Closing goes through CloseWall, which notifies the button that
 * opened the wall, gives gesture input back and destroys the wall.
 */
#include "src/promo/AdView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "src/core/App.h"
#include "src/promo/AdButton.h"
#include "src/promo/AdItem.h"
#include "src/promo/PosterMove.h"
#include "src/promo/PromoState.h"
#include "src/promo/StoreLink.h"
#include "src/relays/Detection.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrPrefab.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

namespace {
const std::vector<std::int32_t>& IconListOf(const AdMessage& m, Store store) {
  switch (store) {
    case Store::Google: return m.GoogleList;
    case Store::Amazon: return m.AmazonList;
    case Store::HuaWei: return m.HuaWeiList;
    case Store::Apple: break;
  }
  return m.AppleList;
}
std::int32_t OwnId() {
  // Without an App the id is 0, the same fallback that AdButton uses when it filters its lists.
  App* app = App::Instance();
  return app ? app->m_AppID : 0;
}
}  // namespace

float AdView::PosterX(int k) {
  // Integer division pairs the positions around the centre: k = 3 and k = 4 both give b = 2, and
  // the odd one goes left, so they land at -1140 and +1140.
  const int b = (k + 1) / 2;
  return static_cast<float>((k % 2 != 0 ? -b : b)) * kPosterSpacing;
}

float AdView::WindowHeight() const {
  const engine::UIRoot* root = engine::UIRoot::Find(runtime());
  // Without a UI root a height of 768 units is assumed.
  return root ? static_cast<float>(root->manualHeight) : 768.0f;
}

void AdView::Start() {
  if (MgrTool* tool = App::Tool()) tool->DisableGestureInput(true);
  if (m_Close) Detection::PlaceForWideScreen(*m_Close, WideScreenSlot::AdClose);
  PromoState& state = PromoState::Of(runtime());
  if (state.Message) {
    const AdMessage& m = *state.Message;
    App* app = App::Instance();
    const Store store = StoreOf(app ? app->m_ExportType : ExportType::ApplePay);
    if (m.Type != 0) {
      // AdButton::ChooseApp built both random lists; this code only lays them out, so the poster
      // on the button comes first here too.
      PlacePosters(state.RandomPosterList);
      StartRoutine(IconRoutine(state.RandomList));
    } else {
      PlacePosters(m.PosterList);
      StartRoutine(IconRoutine(IconListOf(m, store)));
    }
  }
  if (m_Close) {
    // Removes handlers already on the button, so one tap runs OnCloseTap once.
    engine::UIEventListener::ClearClick(*m_Close);
    engine::Ref<AdView> self(this);
    engine::UIEventListener::Get(*m_Close)->onClick += [self](engine::Object*) {
      if (self) self->OnCloseTap();
    };
  }
  // A provisional place at the window's lower edge; IconRoutine sets the final one when the grid
  // is complete.
  if (m_Down) m_Down->transform().SetLocalPosition({0, 1 - WindowHeight(), 0});
}

// The list comes by value: trimming it here must not change the shared configuration, or every
// later opening of the wall would show one poster fewer.
void AdView::PlacePosters(std::vector<std::int32_t> list) {
  log().Info("poster" + std::to_string(list.size()));
  // This app goes first, so that it does not count against the limit below.
  std::erase(list, OwnId());
  const PromoState& state = PromoState::Of(runtime());
  const int posterNum = state.Message ? state.Message->PosterNum : 0;
  // At most one poster is dropped: with PosterNum 4, a list of 5 becomes 4, but a list of 7
  // becomes 6.
  if (static_cast<int>(list.size()) > posterNum && !list.empty()) list.pop_back();
  StartRoutine(PosterRoutine(std::move(list)));
}

engine::Routine AdView::PosterRoutine(std::vector<std::int32_t> list) {
  auto* scenes = runtime().Get<engine::Scenes>();
  PosterMove* carousel = m_PosterMove ? m_PosterMove->GetComponent<PosterMove>() : nullptr;
  const std::int32_t own = OwnId();
  int k = -1;
  for (const std::int32_t id : list) {
    if (id == own) continue;
    // The position advances for each listed id, even when no item matches it, so an unknown id
    // leaves a gap in the row.
    ++k;
    // A copy: the shared configuration may be fetched again while this routine waits.
    const std::vector<AdItemMessage> items = PromoState::Of(runtime()).Message
                                                 ? PromoState::Of(runtime()).Message->ADItemMessages
                                                 : std::vector<AdItemMessage>{};
    for (const AdItemMessage& item : items) {
      if (item.AppID != id || !scenes || !m_PosterMove) continue;
      engine::Object* copy = scenes->Instantiate(m_AdPoster, m_PosterMove.get());
      if (!copy) {
        log().Error("AD: the template \"" + m_AdPoster + "\" could not be made");
        co_return;
      }
      if (auto* poster = copy->GetComponent<AdPoster>()) {
        // Set alongside the load so that drags on this poster can reach the carousel; without it
        // OnPosterDrag ignores them.
        poster->m_PosterMove = carousel;
        poster->LoadPoster(item);
      }
      if (carousel) carousel->m_PosterLists.emplace_back(copy);
      copy->transform().SetLocalPosition({PosterX(k), kPosterY, 0});
      ++posters_;
      co_await engine::Wait(0.1f);
    }
  }
}

// The list is a by-value parameter, so it lives in the routine's frame and survives a replaced
// configuration during the waits.
engine::Routine AdView::IconRoutine(std::vector<std::int32_t> list) {
  auto* scenes = runtime().Get<engine::Scenes>();
  const std::int32_t own = OwnId();
  int n = 0;
  for (const std::int32_t id : list) {
    if (id == own) continue;
    const std::vector<AdItemMessage> items = PromoState::Of(runtime()).Message
                                                 ? PromoState::Of(runtime()).Message->ADItemMessages
                                                 : std::vector<AdItemMessage>{};
    for (const AdItemMessage& item : items) {
      if (item.AppID != id || !scenes || !m_MoveView) continue;
      if (n >= static_cast<int>(PromoCaps::kApps)) co_return;  // a grid no child scrolls through
      engine::Object* copy = scenes->Instantiate(m_AdItem, m_MoveView.get());
      if (!copy) {
        log().Error("AD: the template \"" + m_AdItem + "\" could not be made");
        co_return;
      }
      if (auto* icon = copy->GetComponent<AdItem>()) icon->LoadIcon(item);
      // Cells fill row by row, six to a row: n = 8 gives column 2, row 1, so x = -310 + 244 = -66
      // and y = -345 - 128 = -473.
      const int column = n % kColumns, row = n / kColumns;
      copy->transform().SetLocalPosition({kGridX + column * kCellW, kGridY - row * kCellH, 0});
      // Unlike the poster position, n advances only for icons really created, so the grid has no
      // gaps.
      ++n;
      ++icons_;
      co_await engine::Wait(0.06f);
    }
  }
  if (m_Down) {
    const int lastRow = n > 0 ? (n - 1) / kColumns : 0;
    const float d = kGridY - (lastRow + 1) * kCellH - 10;
    const float h = WindowHeight();
    // Takes the lower of the window's edge and the grid's end. At height 768, 13 icons fill three
    // rows, d is -739 and the marker stays at -767; 19 icons fill four, d is -867 and it moves to
    // -866.
    m_Down->transform().SetLocalPosition({0, h < -d ? d + 1 : 1 - h, 0});
  }
}

void AdView::OnCloseTap() {
  if (!m_Close) return;
  // Clearing the click first keeps a second tap during the half-second shake from scheduling
  // another close.
  engine::UIEventListener::ClearClick(*m_Close);
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kButtonPress, 1, 1);
  MgrTool* tool = App::Tool();
  if (!tool) {
    CloseWall();
    return;
  }
  tool->ShakeLight(m_Close.get(), 0, false);
  engine::Ref<AdView> self(this);
  tool->DelayCall(
      0.5f,
      [self] {
        if (self) self->CloseWall();
      },
      true);
}

void AdView::CloseWall() {
  // The wall can be closed by another path while the delayed call is pending; the flag keeps the
  // button from being notified twice.
  if (closed_) return;
  closed_ = true;
  // The button is told before the wall is destroyed, because the reference to it lives in this
  // component.
  if (AdButton* button = m_AdButton.get()) button->WallClosed();
  m_AdButton = nullptr;
  if (MgrTool* tool = App::Tool()) tool->EnableGestureInput(true);
  // The pictures are freed with their widgets; what nothing else holds goes with them.
  if (MgrPrefab* prefab = App::Prefab())
    prefab->DestroyAndUnload(&object(), 0);
  else
    world().Destroy(&object());
}

}  // namespace game
