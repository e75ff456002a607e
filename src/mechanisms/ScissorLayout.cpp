/*
 * Works out bar poses from the platform's height and applies them to the lift's objects.
 * LayOutScissor measures the platform, then asks ScissorBar for each bar.
 */
#include "src/mechanisms/ScissorLayout.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

ScissorBarPose ScissorBar(int index, int count, float boardY, float height, float degreesPerUnit) {
  if (count <= 0) return {boardY, 0};
  const bool even = index % 2 == 0;
  // Both bars of a pair get the same odd step. With 4 bars, boardY 10 and height 4, steps 1, 1, 3,
  // 3 give heights 9, 9, 7, 7.
  const int step = even ? index + 1 : index;
  const float tilt = height * degreesPerUnit;
  return {boardY - height * static_cast<float>(step) / static_cast<float>(count),
          even ? -tilt : tilt};
}

void LayOutScissor(engine::Object* board, engine::Object* downBoard, float degreesPerUnit,
                   std::span<const engine::Ref<engine::Object>> bars) {
  if (!board) return;
  engine::Transform& top = board->transform();
  top.SetLocalPosition({0, top.localPosition().y, 0});
  // Without a lower board the base counts as local height 0.
  const float baseY = downBoard ? downBoard->transform().localPosition().y : 0;
  const float height = top.localPosition().y - baseY;
  const float boardY = top.position().y;
  const int count = static_cast<int>(bars.size());
  for (int i = 0; i < count; ++i) {
    engine::Object* bar = bars[static_cast<std::size_t>(i)].get();
    if (!bar) continue;
    const ScissorBarPose pose = ScissorBar(i, count, boardY, height, degreesPerUnit);
    engine::Transform& t = bar->transform();
    t.SetPosition({t.position().x, pose.y, 0});
    t.SetRotation(pose.rotation);
  }
}

}  // namespace game
