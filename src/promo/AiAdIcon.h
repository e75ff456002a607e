#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UIWidgets.h"
#include "src/promo/PromoRecords.h"

namespace game {

/// One icon of the top promotion panel: loads its app's icon (from the cache or the server,
/// four attempts in all), spins when asked once loaded, and opens the app's store page on a
/// tap, behind the parental gate when the root asks for it.
class AiAdIcon : public engine::Behaviour {
 public:
  static constexpr int kAttempts = 4;
  static constexpr int kSize = 82;

  engine::Ref<engine::Object> m_Empty, m_Loading;
  engine::Ref<engine::UITexture> m_Texture;

  void Fields(engine::FieldVisitor& v) {
    v("_Empty", m_Empty);
    v("_Loading", m_Loading);
    v("_Texture", m_Texture);
  }

  void LoadAppIcon(const AdUnitMessage& unit);
  void OnAppIconTap();
  void SpinIcon();

  bool loaded() const { return !m_Empty; }
  int failures() const { return failures_; }
  const AdUnitMessage* unit() const { return hasUnit_ ? &unit_ : nullptr; }

 private:
  void Loaded(std::vector<std::uint8_t> bytes);
  void Failed(const std::string& error);

  AdUnitMessage unit_;
  bool hasUnit_ = false;
  int failures_ = 0;
};

}  // namespace game
