#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// An information panel (the privacy policy, the contact card): a tap on its close button or
/// on the shade around it closes it at once; the optional link button opens the full policy
/// page, behind the parental gate when the root asks for it.
class PrivacyPolicy : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> m_CloseButton, m_Mask, m_UrlButton;
  std::string m_Url;

  void Fields(engine::FieldVisitor& v) {
    v("_CloseButton", m_CloseButton);
    v("_Mask", m_Mask);
    v("_UrlButton", m_UrlButton);
    v("_Url", m_Url);
  }
  void Start() override;

  void Close();
  void OnUrlPress();
};

}  // namespace game
