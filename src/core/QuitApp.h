#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/core/BackType.h"
#include "src/core/SceneNames.h"
#include "src/level/SceneLoadMode.h"

namespace game {

/// The back key of one scene (at most one per scene): it closes the top popup first and
/// otherwise leaves the scene as `_BackType` says. A press while the scene fade still shows
/// (the change into this scene is finishing) does nothing.
class QuitApp : public engine::Behaviour {
 public:
  static constexpr const char* kConfirmTemplate = "Confirm/ConfirmView";

  void Fields(engine::FieldVisitor& v) {
    v("_BackType", m_BackType);
    v("_LoadType", m_LoadType);
    v("LevelName", m_LevelName);
    v("_ViewLists", m_ViewLists);
  }
  void Update() override;

  /// A popup opened over the scene; the back key closes the last one first.
  void RegisterView(engine::Object* view);
  /// Drops views that were destroyed by other means.
  void PruneViews();
  /// What one press of the back key does (Update calls it on the key's frame).
  void OnBack();

  BackType m_BackType = BackType::Title;
  SceneLoadMode m_LoadType = SceneLoadMode::LoadingCacheStreamFadeAsync;
  std::string m_LevelName = SceneName::kTitle;
  std::vector<engine::Ref<engine::Object>> m_ViewLists;
  /// When set, run instead of the scene change (code sets it; content cannot).
  std::function<void()> m_Event;

 private:
  void CloseTopView();
  void OpenConfirm();
};

}  // namespace game
