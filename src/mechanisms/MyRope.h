#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class LineRenderer;
class Object;
}  // namespace engine

namespace game {

/// A rope drawn as one line through a chain of links: the object's direct children, each a 2D
/// rigid body hinged to the one before. Cutting it lets the free end fall and fades the line out.
class MyRope : public engine::Behaviour {
 public:
  /// The line's start and end width, world units.
  float width = 0.3f;
  /// The line's sorting order.
  int order = 40;

  void Fields(engine::FieldVisitor& v) {
    v("width", width);
    v("order", order);
  }

  void Start() override;
  void Update() override;

  /// Unhooks the last link (the end falls free) and fades the line out over about a second,
  /// then destroys the rope. Run it on any runner; StartCut runs it on the rope itself.
  engine::Routine Cut();
  void StartCut();

  engine::LineRenderer* line() const { return line_.get(); }
  const std::vector<engine::Ref<engine::Object>>& chains() const { return chains_; }
  bool cutting() const { return cutting_; }

 private:
  /// Takes the line and the links once (a cut may come before the first frame).
  void Collect();

  engine::Ref<engine::LineRenderer> line_;
  std::vector<engine::Ref<engine::Object>> chains_;
  bool collected_ = false;
  bool cutting_ = false;
};

}  // namespace game
