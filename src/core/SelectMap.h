#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// The episode select map: six flags, flag i leads to episode "e_0(i+1)". The map's music
/// plays from the start; the heads show once the scene has loaded (the scene manager calls
/// ShowFlags). The first chosen flag wins: every flag's collider goes off at once.
class SelectMap : public engine::Behaviour {
 public:
  static constexpr int kFlagCount = 6;

  /// The six flags, each with a HeadFlag, a 2D collider and clickable.
  std::vector<engine::Ref<engine::Object>> passNum;
  std::vector<engine::Ref<engine::Object>> m_Lock;
  engine::Ref<engine::Object> m_Mask;

  void Fields(engine::FieldVisitor& v) {
    v("passNum", passNum);
    v("m_Lock", m_Lock);
    v("m_Mask", m_Mask);
  }
  /// Hands the flag display to the scene's MS_SelectMap that names this map.
  void Awake() override;
  void Start() override;

  /// The flag display: every head shows, the overlays and the mask go off.
  void ShowFlags();
  /// Chooses episode `index` (0 to 5); anything after the first choice is ignored.
  void Choose(int index);
  /// "e_01" for flag 0 ... "e_06" for flag 5; empty outside 0..5.
  static std::string EpisodeScene(int index);

  bool chosen() const { return chosen_; }

 private:
  void HandOverFlagDisplay();

  bool chosen_ = false;
};

}  // namespace game
