#include "src/promo/FixAdView.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace game {

void FixAdView::Start() {
  auto* panel = object().GetComponent<engine::UIPanel>();
  if (!panel) panel = object().AddComponent<engine::UIPanel>();
  // Our UI keeps its height and lets the width follow the screen, so the window's height in
  // layout units is the root's, on every screen.
  const engine::UIRoot* root = engine::UIRoot::Find(runtime());
  const float h = root ? static_cast<float>(root->manualHeight) : 768.0f;
  const float t = m_TitleHeight;
  panel->SetRect(0, -(h + t) / 2, 2000, h - t);
}

}  // namespace game
