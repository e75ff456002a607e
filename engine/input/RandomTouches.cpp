#include "engine/input/RandomTouches.h"

#include <algorithm>

namespace engine {

namespace {

// Out of 100: mostly single fingers, as a child plays; now and then two at once or the back key.
constexpr int kWeights[RandomTouches::kGestureCount] = {34, 18, 20, 12, 6, 10};

// The mouse and one touch for single gestures; two touches together for two-finger ones.
constexpr int kMouse = 0, kFirstTouch = 1, kSecondTouch = 2;

}  // namespace

std::uint32_t RandomTouches::total() const {
  std::uint32_t sum = 0;
  for (std::uint32_t c : counts_) sum += c;
  return sum;
}

void RandomTouches::Attach(Input& input, const Time& time) {
  Detach();
  input_ = &input;
  time_ = &time;
  start_ = time.unscaledTime;
  screen_ = input.screenSize();
  planned_.clear();
  next_ = 0;
  nextGesture_ = 0;
  source_ = input.AddSource([this](Input& in) { Feed(in); });
}

void RandomTouches::Detach() {
  if (!input_) return;
  input_->RemoveSource(source_);
  // Lifted where they are, so nothing holds a finger that no one will raise.
  for (std::size_t i = next_; i < planned_.size(); ++i)
    if (!planned_[i].isKey && planned_[i].finger.phase == FingerPhase::Up)
      input_->Push(planned_[i].finger);
  planned_.clear();
  next_ = 0;
  input_ = nullptr;
}

void RandomTouches::Feed(Input& input) {
  // The slack keeps an event at a whole frame's time from slipping a frame through rounding.
  const double now = time_->unscaledTime - start_ + 1e-9;
  for (;;) {
    while (next_ < planned_.size() && planned_[next_].at <= now) {
      const Planned& p = planned_[next_++];
      if (p.isKey)
        input.PushKey(p.key);
      else
        input.Push(p.finger);
    }
    if (next_ < planned_.size() || nextGesture_ > now) return;
    planned_.clear();
    next_ = 0;
    PlanNext(nextGesture_);
  }
}

RandomTouches::Gesture RandomTouches::Choose() {
  int pick = random_.RangeHalfOpen(0, 100);
  for (std::size_t i = 0; i < kGestureCount; ++i) {
    if (pick < kWeights[i]) return static_cast<Gesture>(i);
    pick -= kWeights[i];
  }
  return Gesture::Tap;
}

Vec2 RandomTouches::Spot() {
  if (random_.RangeHalfOpen(0, 4) == 0) {
    // Near a corner: the house button, the back arrow and the like sit there.
    const float dx = random_.Range(0.0f, 0.15f * screen_.x);
    const float dy = random_.Range(0.0f, 0.2f * screen_.y);
    const bool right = random_.RangeHalfOpen(0, 2) == 1;
    const bool top = random_.RangeHalfOpen(0, 2) == 1;
    return {right ? screen_.x - dx : dx, top ? screen_.y - dy : dy};
  }
  return {random_.Range(0.0f, screen_.x), random_.Range(0.0f, screen_.y)};
}

void RandomTouches::AddFinger(double at, int id, Vec2 p, FingerPhase phase) {
  Planned e;
  e.at = at;
  e.finger = {id, {std::clamp(p.x, 0.0f, screen_.x), std::clamp(p.y, 0.0f, screen_.y)}, phase};
  planned_.push_back(e);
}

void RandomTouches::AddKey(double at, bool down) {
  Planned e;
  e.at = at;
  e.isKey = true;
  e.key = {Key::Back, down};
  planned_.push_back(e);
}

void RandomTouches::Stroke(double at, int id, Vec2 from, Vec2 to, int steps, double seconds) {
  AddFinger(at, id, from, FingerPhase::Down);
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    AddFinger(at + seconds * f, id, from + (to - from) * f, FingerPhase::Moved);
  }
  AddFinger(at + seconds + 0.02, id, to, FingerPhase::Up);
}

void RandomTouches::PlanNext(double start) {
  Gesture g = Choose();
  if (g == Gesture::Back && backAllowed_ && !backAllowed_()) g = Gesture::Tap;
  ++counts_[static_cast<std::size_t>(g)];
  double end = start;
  switch (g) {
    case Gesture::Tap: {
      const int id = random_.Range(kMouse, kFirstTouch);
      const Vec2 p = Spot();
      end = start + random_.Range(0.03f, 0.2f);
      AddFinger(start, id, p, FingerPhase::Down);
      AddFinger(end, id, p, FingerPhase::Up);
      break;
    }
    case Gesture::Hold: {
      // A held finger trembles a little, as a real one does.
      const int id = random_.Range(kMouse, kFirstTouch);
      const Vec2 p = Spot();
      const double seconds = random_.Range(0.4f, 4.0f);
      const Vec2 to = p + Vec2{random_.Range(-8.0f, 8.0f), random_.Range(-8.0f, 8.0f)};
      Stroke(start, id, p, to, random_.Range(0, 3), seconds);
      end = start + seconds;
      break;
    }
    case Gesture::Swipe: {
      const int id = random_.Range(kMouse, kFirstTouch);
      const Vec2 from = Spot();
      const Vec2 to = Spot();
      const double seconds = random_.Range(0.08f, 0.8f);
      Stroke(start, id, from, to, random_.Range(3, 12), seconds);
      end = start + seconds;
      break;
    }
    case Gesture::TwoFingers: {
      // Each finger either stays or slides; the second lands a moment after the first.
      const Vec2 a = Spot(), b = Spot();
      const Vec2 a2 = random_.RangeHalfOpen(0, 2) ? Spot() : a;
      const Vec2 b2 = random_.RangeHalfOpen(0, 2) ? Spot() : b;
      const double first = random_.Range(0.1f, 2.5f), second = random_.Range(0.1f, 2.5f);
      const double lag = random_.Range(0.0f, 0.15f);
      Stroke(start, kFirstTouch, a, a2, random_.Range(0, 6), first);
      Stroke(start + lag, kSecondTouch, b, b2, random_.Range(0, 6), second);
      end = std::max(start + first, start + lag + second);
      break;
    }
    case Gesture::Back:
      end = start + 0.05;
      AddKey(start, true);
      AddKey(end, false);
      break;
    case Gesture::Pause: end = start + random_.Range(0.3f, 2.5f); break;
  }
  std::stable_sort(planned_.begin(), planned_.end(),
                   [](const Planned& x, const Planned& y) { return x.at < y.at; });
  // Past the last event (the lift after a stroke), and never the same instant: time moves on.
  nextGesture_ = std::max(end + 0.03, start + 0.02) + random_.Range(0.0f, 0.6f);
}

}  // namespace engine
