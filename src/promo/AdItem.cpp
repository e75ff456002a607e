/*
 * Loads the pictures of the promotion wall's icons and posters and reacts to taps and drags on
 * them. Load asks the subclass for a file name and size through KindOf, then FetchPicture reports
 * to Loaded or Failed, and Failed calls Load again until the attempts run out. The tap listener is
 * added only after a picture has been accepted. Posters also turn sideways drags into carousel
 * moves.
 */
#include "src/promo/AdItem.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/Shapes2D.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidgets.h"
#include "src/core/App.h"
#include "src/info/InfoScreen.h"
#include "src/promo/PosterMove.h"
#include "src/promo/PromoPicture.h"
#include "src/promo/PromoState.h"
#include "src/promo/StoreLink.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

void AdPicture::Load(const AdItemMessage& item) {
  item_ = item;
  hasItem_ = true;
  Labelled(item);
  const Kind kind = KindOf(item);
  const std::optional<std::string> url =
      PictureUrl(runtime(), PromoKind::AD, PromoState::Of(runtime()).AdUrlRoot, kind.file);
  // A refused name ends the load without counting as a failure, since a retry would build the same
  // name again.
  if (!url) {
    log().Warning("AD: picture name refused: " + ForLog(kind.file));
    return;
  }
  engine::Ref<AdPicture> self(this);
  StartRoutine(FetchPicture(runtime(), *url,
                            [self](const std::string* error, std::vector<std::uint8_t> bytes) {
                              if (!self) return;
                              if (error)
                                self->Failed(*error);
                              else
                                self->Loaded(std::move(bytes));
                            }));
}

void AdPicture::Loaded(std::vector<std::uint8_t> bytes) {
  const Kind kind = KindOf(item_);
  // Bytes that arrive but cannot be used as a picture take the same retry path as a failed
  // download.
  if (!m_Texture || !m_Texture->SetDownload(std::move(bytes))) {
    Failed("not a picture: " + kind.file);
    return;
  }
  m_Texture->width = static_cast<int>(kind.size.x);
  m_Texture->height = static_cast<int>(kind.size.y);
  if (kind.sizeCollider)
    if (auto* box = object().GetComponent<engine::BoxCollider2D>()) box->SetSize(kind.size);
  DropPlaceholders(world(), m_Empty, m_Loading);
  engine::Ref<AdPicture> self(this);
  engine::UIEventListener::Get(object())->onClick += [self](engine::Object*) {
    if (self) self->OnTap();
  };
}

void AdPicture::Failed(const std::string& error) {
  log().Warning("AD: " + ForLog(error));
  // The first load plus three retries: failures 1, 2 and 3 load again, the fourth stops. The count
  // is not reset by a new Load.
  if (++failures_ < kAttempts) Load(item_);
}

void AdPicture::OnTap() {
  // A tap counts only when an item is known and the loading spinner is gone.
  if (!hasItem_ || m_Loading) return;
  OpenTappedApp(runtime(), item_);
}

void AdItem::Labelled(const AdItemMessage& item) {
  if (m_IconName)
    m_IconName->text = info::IsChinese() ? item.IconChineseName : item.IconEnglishName;
}

void AdPoster::Start() {
  engine::Ref<AdPoster> self(this);
  engine::UIEventListener::Get(object())->onDrag +=
      [self](engine::Object*, const engine::DragEvent& drag) {
        if (!self) return;
        const engine::UIRoot* root = engine::UIRoot::Find(self->runtime());
        const engine::Vec2 delta = drag.delta;
        // Converting the delta alone would include any offset between the two origins. Subtracting
        // the converted zero point leaves only the scaled distance.
        self->OnPosterDrag(root ? root->ScreenToUi(delta) - root->ScreenToUi({0, 0}) : delta);
      };
}

void AdPoster::OnPosterDrag(engine::Vec2 delta) {
  // Drags during a running move are dropped, so one long swipe does not queue several moves.
  if (!m_PosterMove || m_PosterMove->isMove()) return;
  // The limit applies to a single drag event, not to the sum of a swipe; exactly 20 units either
  // way does nothing.
  if (delta.x > 20)
    m_PosterMove->RequestMove(-1);
  else if (delta.x < -20)
    m_PosterMove->RequestMove(+1);
}

}  // namespace game
