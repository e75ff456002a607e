#include "engine/ui/UIAnchor.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRoot.h"

namespace engine {

void UIAnchor::Place() {
  // The anchor sits in the root's own units: the root is centred on the screen.
  const UIRoot* root = object().GetComponentInParent<UIRoot>();
  if (!root) return;
  const int column = static_cast<int>(side) % 3;  // 0 left, 1 middle, 2 right
  const int row = static_cast<int>(side) / 3;     // 0 top, 1 middle, 2 bottom
  const float halfWidth = root->virtualWidth() / 2;
  const float halfHeight = static_cast<float>(root->manualHeight) / 2;
  const Vec3 here = object().transform().localPosition();
  const Vec3 there{(column - 1) * halfWidth, (1 - row) * halfHeight, here.z};
  if (there.x != here.x || there.y != here.y) object().transform().SetLocalPosition(there);
}

}  // namespace engine
