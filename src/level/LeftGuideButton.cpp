/*
 * Stands a hint 2.2 units right of and 2 above the view's lower left corner, and leaves its fading
 * to HintFade.
 */
#include "src/level/LeftGuideButton.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/level/GuideButton.h"

namespace game {

void LeftGuideButton::Start() { Place(); }

void LeftGuideButton::Place() {
  transform().SetPosition(HintFade::Corner(runtime(), 0, 0) + kCornerOffset);
}

void LeftGuideButton::Show() { HintFade::Show(object()); }
void LeftGuideButton::Hide() { HintFade::Hide(object()); }

}  // namespace game
