/*
 * Ties each flag to the loading of its episode. Start gives every filled slot of passNum a click
 * handler that carries its index, and Choose turns the first valid click into a scene load, with
 * chosen_ shutting out the rest. The display of the heads is not started here: ShowFlags is handed
 * as a callback to the MS_SelectMap that names this map. Both kinds of callback hold a Ref and
 * check it, since they may run after the map is gone.
 */
#include "src/core/SelectMap.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/HeadFlag.h"
#include "src/core/MS_SelectMap.h"
#include "src/level/MgrLevel.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

std::string SelectMap::EpisodeScene(int index) {
  // Index 0 gives "e_01" and 5 gives "e_06"; -1 or 6 gives an empty string, which Choose takes as
  // a refusal.
  if (index < 0 || index >= kFlagCount) return {};
  return "e_0" + std::to_string(index + 1);
}

void SelectMap::Awake() { HandOverFlagDisplay(); }

void SelectMap::HandOverFlagDisplay() {
  engine::Ref<SelectMap> self(this);
  for (MS_SelectMap* manager : world().FindObjectsOfType<MS_SelectMap>(true)) {
    // A manager that names another map keeps whatever callback it has.
    if (manager->m_selectMap.get() != &object()) continue;
    manager->showFlags = [self] {
      if (SelectMap* map = self.get()) map->ShowFlags();
    };
  }
}

void SelectMap::Start() {
  // Again here, in case the scene's manager was added after this map woke.
  HandOverFlagDisplay();
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kFunnyStoryLoop9, true, 1, 1);
  engine::Ref<SelectMap> self(this);
  // Empty slots are skipped without renumbering, so the flag in slot 3 still leads to "e_04" when
  // slot 2 is empty.
  for (std::size_t i = 0; i < passNum.size() && i < kFlagCount; ++i) {
    if (!passNum[i]) continue;
    const int index = static_cast<int>(i);
    engine::UIEventListener::Get(*passNum[i])->onClick.Add([self, index](engine::Object*) {
      if (SelectMap* map = self.get()) map->Choose(index);
    });
  }
}

void SelectMap::ShowFlags() {
  for (const auto& flag : passNum) {
    if (!flag) continue;
    if (HeadFlag* head = flag->GetComponent<HeadFlag>()) StartRoutine(HeadFlag::Show(head));
  }
  for (const auto& overlay : m_Lock)
    if (overlay) overlay->SetActive(false);
  if (m_Mask) m_Mask->SetActive(false);
}

void SelectMap::Choose(int index) {
  const std::string scene = EpisodeScene(index);
  // Tested before chosen_ is set, so a bad index does not use up the one choice. It also keeps the
  // lookup below in range: with four flags, index 4 has a scene name but is refused.
  if (chosen_ || scene.empty() || static_cast<std::size_t>(index) >= passNum.size()) return;
  chosen_ = true;
  for (const auto& flag : passNum) {
    if (!flag) continue;
    for (engine::Collider2D* collider : flag->GetComponents<engine::Collider2D>())
      collider->SetEnabled(false);
  }
  engine::Object* flag = passNum[static_cast<std::size_t>(index)].get();
  HeadFlag* head = flag ? flag->GetComponent<HeadFlag>() : nullptr;
  if (head) head->Selected();
  if (MgrTool* tool = App::Tool(); tool && head && head->headAnim)
    tool->ShakeStrong(&head->headAnim->object(), 0.15f, false);
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kStageClick, false, 1, 1);
  if (MgrLevel* level = App::Level())
    level->LoadScene(scene, 1.2f, SceneLoadMode::LoadingCacheStreamFadeAsync);
}

}  // namespace game
