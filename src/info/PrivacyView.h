#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// The privacy consent dialog of the HuaWeiFree edition, asked once per installation in
/// Chinese: while it is up the game stands still; agreeing stores "PrivacyView" and starts the
/// promotion syncs, refusing quits. Its policy link opens without the parental gate, since the
/// policy must be readable before anything is agreed to. Other languages skip the question
/// and start the syncs; other editions do nothing.
class PrivacyView : public engine::Behaviour {
 public:
  static constexpr const char* kKey = "PrivacyView";
  static constexpr float kOtherLanguageDelay = 2;
  static constexpr float kAskDelay = 3;
  /// Real seconds from agreeing to the dialog going.
  static constexpr float kAgreeDelay = 1;

  engine::Ref<engine::Object> m_View, m_Agree, m_Refuse, m_Url;
  std::string m_url;

  void Fields(engine::FieldVisitor& v) {
    v("_View", m_View);
    v("_Agree", m_Agree);
    v("_Refuse", m_Refuse);
    v("_Url", m_Url);
    v("m_url", m_url);
  }
  void Start() override;

  void OnAgree();
  void OnRefuse();
  void OnLink();

 private:
  void Ask();
};

}  // namespace game
