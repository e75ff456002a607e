#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Tweeners.h"
#include "src/promo/AiAdIcon.h"
#include "src/promo/PromoRecords.h"

namespace game {

/// The top promotion panel: fetches the panel configuration when it starts, picks the apps
/// this game promotes (without its own), and only with exactly three of them slides in and
/// spins its icons one after another for as long as it lives.
class AiAdPanel : public engine::Behaviour {
 public:
  /// The one count of apps the panel shows.
  static constexpr std::size_t kShown = 3;

  engine::Ref<engine::Object> m_Ad, m_BG;
  std::vector<engine::Ref<AiAdIcon>> m_Icons;
  engine::Ref<engine::TweenPosition> m_TweenPosition;
  int UnitDis = 110;

  void Fields(engine::FieldVisitor& v) {
    v("_Ad", m_Ad);
    v("_BG", m_BG);
    v("_Icons", m_Icons);
    v("_TweenPosition", m_TweenPosition);
    v("UnitDis", UnitDis);
  }
  void Start() override;

  std::optional<AiAdMessage> m_AiAdMessage;
  std::vector<std::int32_t> appIds;
  std::vector<AdUnitMessage> UnitList;
  int MaxNum = 0;

  /// Whether it slid in (exactly three units).
  bool shown() const { return shown_; }

  /// The ids to show from a configuration, for this game's id and store.
  static std::vector<std::int32_t> ChooseAppIds(AiAdMessage& message, std::int32_t ownId, int store,
                                                engine::Runtime& runtime);

 private:
  engine::Routine AdTopShow();
  engine::Routine IE_ShakeAni();
  bool shown_ = false;
};

}  // namespace game
