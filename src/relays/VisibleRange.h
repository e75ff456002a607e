#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// Switches a part of the level off while its marker area (this object's renderer) is off
/// screen. The marker moves under the scene's "Visible Root" at start so that it keeps being
/// seen while the part it controls is off.
class VisibleRange : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v);
  void Start() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  /// Set in the content to make the range control the object it sits under.
  engine::Ref<engine::Object> m_Target;
  std::string baseName;

  /// The object this range switches; empty when it controls nothing.
  engine::Object* controlled() const { return controlled_.get(); }

 private:
  void Rename(bool visible);
  engine::Transform& VisibleRoot();

  engine::Ref<engine::Object> controlled_;
};

}  // namespace game
