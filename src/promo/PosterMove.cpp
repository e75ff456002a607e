/*
 * Slides a row of posters sideways and carries the end one round to the other side. The timer in
 * Update and a call to RequestMove both lead to StartSlide, which raises isMove_ and starts
 * MoveRoutine; the routine tweens, waits, wraps and lowers the flag. No second slide starts while
 * the flag stands.
 */
#include "src/promo/PosterMove.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Tweeners.h"

namespace game {

void PosterMove::Update() {
  if (timer_ > kAutoInterval) {
    // The timer restarts even when no slide can start, so a skipped turn waits another full
    // interval.
    timer_ = 0;
    if (!isMove_) StartSlide(-1);
  } else {
    timer_ += runtime().time.deltaTime;
  }
}

void PosterMove::RequestMove(int direction) {
  timer_ = 0;
  if (!isMove_) StartSlide(direction);
}

bool PosterMove::CanSlide() const {
  std::size_t live = 0;
  for (const auto& p : m_PosterLists) live += p ? 1 : 0;
  return live > 2;
}

void PosterMove::StartSlide(int direction) {
  // Two posters or fewer have nothing to wrap round: no slide, so no flag left standing that
  // would keep every later drag and timer from sliding.
  if (!CanSlide()) return;
  isMove_ = true;
  StartRoutine(MoveRoutine(direction));
}

engine::Routine PosterMove::MoveRoutine(int direction) {
  for (auto& p : m_PosterLists) {
    if (!p) continue;
    engine::Vec3 to = p->transform().localPosition();
    to.x -= static_cast<float>(direction * MoveDis);
    to.z = 0;
    if (auto* tween = engine::TweenPosition::Begin(*p, MoveTime, to)) {
      tween->method = engine::Ease::InOutQuad;
      tween->ignoreTimeScale = false;
    }
  }
  // The wrap reads final positions and sets one directly, so the tweens must have ended: 1 + 0.2 =
  // 1.2 s by default.
  co_await engine::Wait(MoveTime + kSettle);
  WrapEdgePoster(direction);
  isMove_ = false;
}

void PosterMove::WrapEdgePoster(int direction) {
  engine::Object* lowest = nullptr;
  engine::Object* highest = nullptr;
  for (auto& p : m_PosterLists) {
    if (!p) continue;
    const float x = p->transform().localPosition().x;
    // Ties keep the earlier poster.
    if (!lowest || x < lowest->transform().localPosition().x) lowest = p.get();
    if (!highest || x > highest->transform().localPosition().x) highest = p.get();
  }
  if (!lowest || lowest == highest) return;
  // Posters at -532, 0 and 532 slid by +1 stand at -1064, -532 and 0; the lowest goes to 0 + 532,
  // which restores the row.
  if (direction > 0) {
    engine::Vec3 at = highest->transform().localPosition();
    at.x += static_cast<float>(MoveDis);
    lowest->transform().SetLocalPosition(at);
  } else {
    engine::Vec3 at = lowest->transform().localPosition();
    at.x -= static_cast<float>(MoveDis);
    highest->transform().SetLocalPosition(at);
  }
}

}  // namespace game
