#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventList.h"

namespace engine {

enum class FingerPhase : std::uint8_t { Down, Moved, Up };

/// One change of one finger. Finger 0 is the mouse; touches get their own ids. Positions are
/// screen pixels with the origin at the bottom-left.
struct FingerEvent {
  int id = 0;
  Vec2 position;
  FingerPhase phase = FingerPhase::Down;
};

enum class Key : std::uint8_t { Back };

struct KeyEvent {
  Key key = Key::Back;
  bool down = true;
};

/// A finger that is on the screen now.
struct Finger {
  int id = 0;
  Vec2 position;
  Vec2 downPosition;
  /// Movement since the previous frame, in pixels.
  Vec2 delta;
  FingerPhase phase = FingerPhase::Down;
};

class InputRecording;

/// Fingers and keys of a run. Every source (the window's mouse and touch events, scripted
/// fingers, replays) pushes events here; each frame's input phase takes what was pushed, updates
/// the fingers and tells the listeners (gesture recogniser, UI hit testing) in order.
class Input {
 public:
  explicit Input(Runtime& runtime);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  static Input* Of(Runtime& runtime) { return runtime.Get<Input>(); }

  /// Queued for the next input phase.
  void Push(FingerEvent event);
  void PushKey(KeyEvent event);
  /// Called at the start of every input phase, before the queue is taken: replays and scripts
  /// push their events for the frame from here.
  using SourceId = std::uint32_t;
  SourceId AddSource(std::function<void(Input&)> source);
  void RemoveSource(SourceId id);

  /// Screen size in pixels (the window's, or --size in headless runs).
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

  const std::vector<Finger>& fingers() const { return fingers_; }
  const Finger* finger(int id) const;
  /// This frame's finger events, in the order they came.
  const std::vector<FingerEvent>& events() const { return frameEvents_; }
  /// The back key (Escape, Android back) went down this frame.
  bool GetBackKeyDown() const { return backDown_; }

  /// Finger events of each frame, after the fingers were updated.
  EventList<const FingerEvent&> onFinger;

  /// Every event taken from now on goes to `recording` too (null: stop).
  void SetRecording(InputRecording* recording) { recording_ = recording; }

  /// The input phase (the loop runs it; tests may too).
  void Tick();

 private:
  Runtime& runtime_;
  Runtime::SystemId system_ = 0;
  Vec2 screenSize_{1280, 720};
  std::vector<FingerEvent> queue_;
  std::vector<KeyEvent> keyQueue_;
  std::vector<FingerEvent> frameEvents_;
  std::vector<Finger> fingers_;
  struct Source {
    SourceId id;
    std::function<void(Input&)> run;
  };
  std::vector<Source> sources_;
  SourceId nextSource_ = 1;
  InputRecording* recording_ = nullptr;
  bool backDown_ = false;
};

}  // namespace engine
