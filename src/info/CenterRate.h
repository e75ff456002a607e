#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/core/BuildSettings.h"

namespace game {

/// The rating prompt: counts the starts of its screen in "CenterRateInterval" and comes up once
/// the count passes `_Num`; "rate now" opens the edition's rating page (behind the parental
/// gate when the root asks for it) and "later" puts it off; both set the count to -7. Never
/// shown in the GoogleFree, GooglePaid and ApplePay editions.
class CenterRate : public engine::Behaviour {
 public:
  static constexpr const char* kKey = "CenterRateInterval";
  /// What an answer sets the counter to: the next prompt comes 11 starts later (with _Num 2).
  static constexpr int kAnswered = -7;
  /// Seconds of game time before the prompt's buttons take taps.
  static constexpr float kArmDelay = 1;

  engine::Ref<engine::Object> m_All, m_OK, m_Late;
  std::vector<engine::Ref<engine::Object>> m_Platforms, m_Chinese, m_ChineseTr, m_English;
  int m_Num = 2;
  bool m_First = false;

  void Fields(engine::FieldVisitor& v) {
    v("_All", m_All);
    v("_OK", m_OK);
    v("_Late", m_Late);
    v("_Platforms", m_Platforms);
    v("_Chinese", m_Chinese);
    v("_ChineseTr", m_ChineseTr);
    v("_English", m_English);
    v("_Num", m_Num);
    v("_First", m_First);
  }
  void Start() override;

  void OnOkTap();
  void OnLateTap();
  /// Whether the prompt can show in this edition at all.
  static bool ShowsIn(ExportType edition);

 private:
  void Answered();
  void StoreCount(int value);
};

}  // namespace game
