/*
 * Ties a level part's active state to whether its marker is on screen. Start detaches the marker
 * from the part and sets the first state; the visibility callbacks then switch the part and
 * relabel the marker.
 */
#include "src/relays/VisibleRange.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Drawable.h"

namespace game {

namespace {
constexpr const char* kVisibleRootName = "Visible Root";
}

void VisibleRange::Fields(engine::FieldVisitor& v) { v("_Target", m_Target); }

engine::Transform& VisibleRange::VisibleRoot() {
  // One per scene: it goes with its scene, and the next range to start makes a new one.
  for (auto& root : world().roots())
    if (root->name() == kVisibleRootName && !root->destroyRequested() && !world().IsSurvivor(*root))
      return root->transform();
  return world().CreateObject(kVisibleRootName)->transform();
}

void VisibleRange::Start() {
  // Kept without a prefix, so that each Rename replaces the last label and does not add to it.
  baseName = object().name();
  engine::Transform& root = VisibleRoot();
  // Must come before SetParent, after which the parent would be the Visible Root. m_Target serves
  // only as a flag: the parent is what gets switched.
  if (m_Target && object().parent()) controlled_ = object().parent();
  transform().SetParent(&root, true);
  const auto* marker = GetComponent<engine::Drawable>();
  // The first state is applied by hand. A marker without a drawable counts as unseen, so its part
  // starts off.
  const bool visible = marker && marker->isVisible();
  if (!visible && controlled_) controlled_->SetActive(false);
  Rename(visible);
}

void VisibleRange::OnBecameVisible() {
  if (controlled_) controlled_->SetActive(true);
  Rename(true);
}

void VisibleRange::OnBecameInvisible() {
  if (controlled_) controlled_->SetActive(false);
  Rename(false);
}

void VisibleRange::Rename(bool visible) {
  object().SetName((visible ? "( 0 0 )   " : "( -  - )   ") + baseName);
}

}  // namespace game
