/*
 * Turns queued finger and key events into per-frame input state. Pushed events wait until the tick
 * registered for the input phase runs the sources, takes both queues, updates the fingers and the
 * back flag, and then tells the listeners. An attached recording gets the events as they are
 * taken, stamped with the runtime's frame count, keys before fingers.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/InputRecording.h"

namespace engine {

Input::Input(Runtime& runtime) : runtime_(runtime) {
  runtime.Provide<Input>(this);
  system_ = runtime.AddSystem(Phase::Input, [this] { Tick(); });
}

Input::~Input() {
  runtime_.RemoveSystem(system_);
  if (runtime_.Get<Input>() == this) runtime_.Provide<Input>(nullptr);
}

void Input::Push(FingerEvent event) { queue_.push_back(event); }
void Input::PushKey(KeyEvent event) { keyQueue_.push_back(event); }

Input::SourceId Input::AddSource(std::function<void(Input&)> source) {
  sources_.push_back({nextSource_, std::move(source)});
  return nextSource_++;
}

void Input::RemoveSource(SourceId id) {
  std::erase_if(sources_, [id](const Source& s) { return s.id == id; });
}

// The pointer goes into fingers_, which the next Tick may shrink or grow, so don't keep it across
// frames.
const Finger* Input::finger(int id) const {
  for (const Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void Input::Tick() {
  for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i].run(*this);

  // Fingers that went up last frame are gone now; the rest start the frame still.
  std::erase_if(fingers_, [](const Finger& f) { return f.phase == FingerPhase::Up; });
  for (Finger& f : fingers_) f.delta = {};

  frameEvents_.clear();
  // Swapping leaves queue_ empty, so what a listener pushes below waits for the next Tick.
  frameEvents_.swap(queue_);
  std::vector<KeyEvent> keys;
  keys.swap(keyQueue_);

  const std::int64_t frame = runtime_.time.frameCount;
  backDown_ = false;
  for (const KeyEvent& k : keys) {
    if (recording_) recording_->Write(frame, k);
    if (k.key == Key::Back && k.down) backDown_ = true;
  }
  for (const FingerEvent& e : frameEvents_) {
    if (recording_) recording_->Write(frame, e);
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.id == e.id; });
    if (e.phase == FingerPhase::Down) {
      if (it == fingers_.end()) {
        fingers_.push_back({e.id, e.position, e.position, {}, FingerPhase::Down});
      } else {
        *it = {e.id, e.position, e.position, {}, FingerPhase::Down};
      }
    } else if (it != fingers_.end()) {
      // Adds up within a frame: a finger at x 100 that moves to 104 and then 110 ends with a delta
      // of 10, not 6.
      it->delta += e.position - it->position;
      it->position = e.position;
      it->phase = e.phase;
    }
  }
  // A copy: a listener may push events for the next frame.
  const std::vector<FingerEvent> events = frameEvents_;
  for (const FingerEvent& e : events) onFinger.Invoke(e);
}

}  // namespace engine
