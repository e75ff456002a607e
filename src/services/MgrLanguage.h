#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "src/services/LanguageType.h"

namespace game {

/// Decides the language screens show: the device's (System) or the one set by hand (Player),
/// among the supported ones, falling back to English.
class MgrLanguage : public engine::Behaviour {
 public:
  MgrLanguage();

  void Fields(engine::FieldVisitor& v);
  void Awake() override;

  /// The language to show; also kept in `languageType`.
  LanguageType Current();
  bool IsSupported(LanguageType language) const;
  void SetLanguage(LanguageType language) { languageType = language; }

  /// Display names and codes, index = LanguageType value.
  std::array<std::string, kLanguageCount> languages;
  std::array<std::string, kLanguageCount> tlanguages;
  /// Names of the supported languages in value order, filled when the manager wakes.
  std::vector<std::string> m_CurrentSupportLanguageList;
  /// Bit n set: LanguageType n is supported.
  std::int32_t selectLanguage = (1 << 0) | (1 << 9);
  LanguageType languageType = LanguageType::English;
  LanguageSource type = LanguageSource::System;
};

}  // namespace game
