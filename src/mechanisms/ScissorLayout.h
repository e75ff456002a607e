#pragma once

#include <span>

#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

/// Where one scissor bar sits: its world height and its world z rotation (degrees).
struct ScissorBarPose {
  float y = 0;
  float rotation = 0;
};

/// The pose of bar `index` of `count` for a platform at world height `boardY` that stands
/// `height` above the lift's base. Bars come in crossing pairs: an even bar and the odd one after
/// it sit at one height, each pair one step lower than the last, down to the base; even bars
/// lean by -height * degreesPerUnit, odd ones by +height * degreesPerUnit.
ScissorBarPose ScissorBar(int index, int count, float boardY, float height, float degreesPerUnit);

/// Lays a scissor lift out under its platform: the board is kept centred over the lift (local
/// x and z 0), and every bar is put at its pose, keeping its own world x. Missing objects are
/// skipped; an empty bar list only centres the board.
void LayOutScissor(engine::Object* board, engine::Object* downBoard, float degreesPerUnit,
                   std::span<const engine::Ref<engine::Object>> bars);

}  // namespace game
