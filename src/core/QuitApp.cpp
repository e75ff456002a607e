#include "src/core/QuitApp.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UIRoot.h"
#include "src/core/App.h"
#include "src/core/ConfirmView.h"
#include "src/level/FadeScene.h"
#include "src/level/MgrLevel.h"
#include "src/promo/AdView.h"

namespace game {

void QuitApp::Update() {
  auto* input = engine::Input::Of(runtime());
  if (!input || !input->GetBackKeyDown()) return;
  // The change that brought this scene is still finishing under the white: the leave question
  // would pause its fade and settle half way, leaving the screen white and the level manager
  // taking a second change over the first.
  if (const FadeScene* fade = FadeScene::Find(runtime()); fade && fade->alpha() > 0) return;
  OnBack();
}

void QuitApp::RegisterView(engine::Object* view) {
  if (view) m_ViewLists.emplace_back(view);
}

void QuitApp::PruneViews() {
  for (;;) {
    auto gone = std::find_if(m_ViewLists.begin(), m_ViewLists.end(),
                             [](const engine::Ref<engine::Object>& v) { return !v; });
    if (gone == m_ViewLists.end()) return;
    m_ViewLists.erase(gone);
  }
}

void QuitApp::OnBack() {
  log().Info("back");
  PruneViews();
  if (!m_ViewLists.empty()) {
    CloseTopView();
    return;
  }
  switch (m_BackType) {
    case BackType::Quit:
      if (auto* app = runtime().Get<engine::Application>())
        app->Quit();
      else
        log().Warning("QuitApp: no application service to quit");
      break;
    case BackType::EXP: OpenConfirm(); break;
    case BackType::Defult:
    case BackType::Title:
      if (m_Event) {
        m_Event();
      } else if (MgrLevel* level = App::Level()) {
        level->LoadScene(m_LevelName, 0, m_LoadType);
      }
      break;
  }
}

void QuitApp::CloseTopView() {
  engine::Object* view = m_ViewLists.back().get();
  m_ViewLists.pop_back();
  // The confirmation paused the game; the promotion wall closes as its close button does.
  if (view->GetComponent<ConfirmView>()) runtime().time.timeScale = 1;
  if (auto* wall = view->GetComponent<AdView>()) {
    wall->CloseWall();
    return;
  }
  world().Destroy(view);
}

void QuitApp::OpenConfirm() {
  if (world().FindObjectOfType<ConfirmView>(true)) return;
  auto* scenes = runtime().Get<engine::Scenes>();
  if (!scenes) return;
  engine::UIRoot* ui = engine::UIRoot::Find(runtime());
  engine::Object* view = scenes->Instantiate(kConfirmTemplate, ui ? &ui->object() : nullptr);
  if (!view) {
    log().Error(std::string("QuitApp: the built-in resource \"") + kConfirmTemplate +
                "\" could not be made");
    return;
  }
  if (auto* confirm = view->GetComponent<ConfirmView>()) confirm->m_BackLevelName = m_LevelName;
  m_ViewLists.emplace_back(view);
}

}  // namespace game
