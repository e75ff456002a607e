#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/core/MgrScene.h"

namespace game {

/// The manager of the select map: after each completed load it runs the map's flag display.
class MS_SelectMap : public MgrScene {
 public:
  void Fields(engine::FieldVisitor& v) { v("_selectMap", m_selectMap); }
  void Refresh() override;

  /// The object carrying the scene's SelectMap.
  engine::Ref<engine::Object> m_selectMap;
  /// The flag display; the map's SelectMap sets it as it wakes, so this manager needs no
  /// knowledge of how the flags are shown.
  std::function<void()> showFlags;
};

}  // namespace game
