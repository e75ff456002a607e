#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class AnchorSide {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

/// Keeps a child of the UI root at a side or corner of the virtual screen, whatever its aspect:
/// the screen's width follows the window, so a fixed position is off the edge on a narrower
/// screen and inset on a wider one. The object's children are placed relative to that point.
class UIAnchor : public Behaviour {
 public:
  AnchorSide side = AnchorSide::Center;

  void Fields(FieldVisitor& v) { v("side", side); }
  void Start() override { Place(); }
  void LateUpdate() override { Place(); }
  /// Moves the object to its side now.
  void Place();
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::AnchorSide> {
  static constexpr std::pair<engine::AnchorSide, const char*> kValues[] = {
      {engine::AnchorSide::TopLeft, "TopLeft"},        {engine::AnchorSide::Top, "Top"},
      {engine::AnchorSide::TopRight, "TopRight"},      {engine::AnchorSide::Left, "Left"},
      {engine::AnchorSide::Center, "Center"},          {engine::AnchorSide::Right, "Right"},
      {engine::AnchorSide::BottomLeft, "BottomLeft"},  {engine::AnchorSide::Bottom, "Bottom"},
      {engine::AnchorSide::BottomRight, "BottomRight"}};
};
