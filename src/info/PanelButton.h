#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// A menu button that opens an information panel: the privacy button and the contact button.
/// One language variant is shown; a tap shakes `_Center`, plays the press sound and opens the
/// panel of the language at once, and a second tap within 0.5 s is ignored.
class PanelButton : public engine::Behaviour {
 public:
  /// Seconds after a tap before the button takes the next one.
  static constexpr float kReadyDelay = 0.5f;

  engine::Ref<engine::Object> m_OK, m_Center, m_Chinese, m_English;

  void Start() override;
  void OnTap();
  bool ready() const { return ready_; }

 protected:
  struct Layout {
    engine::Vec3 wide;  // where `_OK` goes on a screen wider than 2:1
    const char* panelEnglish;
    const char* panelChinese;
  };
  virtual Layout layout() const = 0;
  /// The object the tap handler is attached to, once the language variant is chosen.
  virtual engine::Object* tapTarget(bool chinese) const = 0;
  void ButtonFields(engine::FieldVisitor& v) {
    v("_OK", m_OK);
    v("_Center", m_Center);
    v("_Chinese", m_Chinese);
    v("_English", m_English);
  }

 private:
  bool ready_ = true;
};

/// The privacy button: opens "privacy_english" or "privacy_chinese"; the language variant
/// itself takes the tap.
class PrivacyButton : public PanelButton {
 public:
  /// Further variants on the template, not switched by the button.
  engine::Ref<engine::Object> m_ChineseTr, m_Korean, m_Japanese, m_French, m_Russian, m_Spanish,
      m_German;

  void Fields(engine::FieldVisitor& v) {
    ButtonFields(v);
    v("_ChineseTr", m_ChineseTr);
    v("_Korean", m_Korean);
    v("_Japanese", m_Japanese);
    v("_French", m_French);
    v("_Russian", m_Russian);
    v("_Spanish", m_Spanish);
    v("_German", m_German);
  }

 protected:
  Layout layout() const override { return {{-225, -49, 0}, "privacy_english", "privacy_chinese"}; }
  engine::Object* tapTarget(bool chinese) const override {
    return chinese ? m_Chinese.get() : m_English.get();
  }
};

/// The contact button: opens "contactus_en" or "contactus_cn"; `_Button` takes the tap.
class ContactUs : public PanelButton {
 public:
  engine::Ref<engine::Object> m_Button;

  void Fields(engine::FieldVisitor& v) {
    ButtonFields(v);
    v("_Button", m_Button);
  }

 protected:
  Layout layout() const override { return {{-125, -49, 0}, "contactus_en", "contactus_cn"}; }
  engine::Object* tapTarget(bool) const override { return m_Button.get(); }
};

}  // namespace game
