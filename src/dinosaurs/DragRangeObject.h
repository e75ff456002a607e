#pragma once

#include <utility>

#include "src/dinosaurs/DragObject.h"

namespace game {

/// Which end of its range a dragged backdrop starts at.
enum class DragSide { Center = 0, Left = 1, Right = 2 };

/// A backdrop larger than the screen, dragged only as far as keeps the screen covered.
class DragRangeObject : public DragObject {
 public:
  DragSide _Side = DragSide::Center;
  /// The width and height of the area the backdrop covers.
  engine::Vec2 _MoveRange;
  /// The range's centre, offset from the object's position.
  engine::Vec2 _FixCenter;
  /// The range's centre in world space; zero (never stored) means position + _FixCenter.
  engine::Vec3 _CenterPos;

  void Fields(engine::FieldVisitor& v);

  void OnEnable() override;
  void OnDrag(const engine::DragEvent& drag) override;
  /// Back to where it started.
  void ResetPosition();

  engine::Vec2 xLimits() const { return xLimits_; }
  engine::Vec2 yLimits() const { return yLimits_; }
  engine::Vec3 clampedPos() const { return clampedPos_; }
  engine::Vec3 homeLocalPos() const { return homeLocalPos_; }

 private:
  void SetUpRange();

  engine::Vec2 xLimits_, yLimits_;
  engine::Vec3 clampedPos_;
  engine::Vec3 homeLocalPos_;
  bool placed_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::DragSide> {
  static constexpr std::pair<game::DragSide, const char*> kValues[] = {
      {game::DragSide::Center, "Center"},
      {game::DragSide::Left, "Left"},
      {game::DragSide::Right, "Right"}};
};
