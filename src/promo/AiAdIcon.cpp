/*
 * Shows one downloadable app icon that opens its app on a tap and can spin once. LoadAppIcon
 * stores the unit and starts the fetch, whose result goes to Loaded or Failed; Failed repeats the
 * load with the stored unit until kAttempts is reached. Taps and spins wait until the icon has
 * loaded.
 */
#include "src/promo/AiAdIcon.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/Shapes2D.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIWidgets.h"
#include "src/core/App.h"
#include "src/promo/PromoPicture.h"
#include "src/promo/PromoState.h"
#include "src/promo/StoreLink.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

void AiAdIcon::LoadAppIcon(const AdUnitMessage& unit) {
  // Kept because a retry and a later tap both need the unit after the caller's reference may be
  // gone.
  unit_ = unit;
  hasUnit_ = true;
  const std::string file = unit.iconName + ".png";
  const std::optional<std::string> url =
      PictureUrl(runtime(), PromoKind::AIAD, PromoState::Of(runtime()).AdUrl, file);
  if (!url) {
    // A name that is no plain picture name is never asked for, now or on a retry.
    log().Warning("AIAD: picture name refused: " + ForLog(file));
    return;
  }
  // The fetch may finish after the icon is destroyed; the callback then finds an empty reference
  // and drops the bytes.
  engine::Ref<AiAdIcon> self(this);
  StartRoutine(FetchPicture(runtime(), *url,
                            [self](const std::string* error, std::vector<std::uint8_t> bytes) {
                              if (!self) return;
                              if (error)
                                self->Failed(*error);
                              else
                                self->Loaded(std::move(bytes));
                            }));
}

void AiAdIcon::Loaded(std::vector<std::uint8_t> bytes) {
  // A missing texture widget or unusable bytes count as a failed attempt, and the placeholders
  // stay.
  if (!m_Texture || !m_Texture->SetDownload(std::move(bytes))) {
    Failed("not a picture: " + unit_.iconName);
    return;
  }
  m_Texture->width = m_Texture->height = kSize;
  // The collider gets the picture's size so that the touch area matches what is shown.
  if (auto* box = object().GetComponent<engine::BoxCollider2D>()) box->SetSize({kSize, kSize});
  DropPlaceholders(world(), m_Empty, m_Loading);
  engine::Ref<AiAdIcon> self(this);
  // Reached only on success, which ends the retries, so earlier failed attempts leave no extra
  // listeners behind.
  engine::UIEventListener::Get(object())->onClick += [self](engine::Object*) {
    if (self) self->OnAppIconTap();
  };
}

void AiAdIcon::Failed(const std::string& error) {
  log().Warning("AIAD: " + ForLog(error));
  // The counter rises before the test, so kAttempts is the total number of loads, the first
  // included.
  if (++failures_ < kAttempts) LoadAppIcon(unit_);
}

void AiAdIcon::OnAppIconTap() {
  if (!hasUnit_ || m_Loading) return;
  OpenTappedApp(runtime(), unit_);
}

void AiAdIcon::SpinIcon() {
  if (!loaded()) return;
  // The turn the template's animation plays: once round, in half a second.
  object().transform().SetLocalRotation(0);
  if (auto* spin = engine::TweenRotation::Begin(object(), 0.5f, -360))
    spin->method = engine::Ease::Linear;
}

}  // namespace game
