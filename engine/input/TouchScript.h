#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

/// Fingers put down, moved and lifted at set times: the file that plays a scene through.
///   { "scene": "e_01", "screen": [1280, 720], "timeLimit": 120,
///     "touches": [ { "at": 1.0, "finger": 0, "phase": "down", "x": 1100, "y": 360 },
///                  { "at": 60.0, "finger": 0, "phase": "up", "x": 1100, "y": 360 } ] }
/// `at` is seconds of simulated real time (Time::unscaledTime) since the script was attached;
/// x and y are pixels of `screen`, origin bottom-left. Touches are kept in time order (file
/// order among equal times). Attached to an Input, it pushes each touch at the start of the
/// first frame whose time has reached `at`, like a replay.
class TouchScript {
 public:
  struct Touch {
    double at = 0;
    FingerEvent finger;
  };

  TouchScript() = default;
  ~TouchScript() { Detach(); }
  TouchScript(const TouchScript&) = delete;
  TouchScript& operator=(const TouchScript&) = delete;

  /// Reads a script file. False, with `error` naming the file and the fault, when it is missing
  /// or broken; a broken script is refused whole.
  bool Load(const std::string& path, std::string* error = nullptr);
  /// The same from text; `label` names it in the error.
  bool Parse(std::string_view text, const std::string& label, std::string* error = nullptr);

  const std::string& scene() const { return scene_; }
  /// The screen size the points were written for, in pixels.
  Vec2 screen() const { return screen_; }
  /// Simulated seconds after which a run of this script gives up.
  double timeLimit() const { return timeLimit_; }
  const std::vector<Touch>& touches() const { return touches_; }

  /// Starts the script's clock now. Points are scaled from screen() to the input's screen, so a
  /// script stays on the same spots of a screen of another size.
  void Attach(Input& input, const Time& time);
  void Detach();
  bool attached() const { return input_ != nullptr; }
  /// Seconds since Attach.
  double elapsed() const;
  /// Every touch has been pushed.
  bool done() const { return next_ >= touches_.size(); }

 private:
  void Feed(Input& input);

  std::string scene_;
  Vec2 screen_{1280, 720};
  double timeLimit_ = 0;
  std::vector<Touch> touches_;
  std::size_t next_ = 0;
  Vec2 scale_{1, 1};
  double start_ = 0;
  const Time* time_ = nullptr;
  Input* input_ = nullptr;
  Input::SourceId source_ = 0;
};

}  // namespace engine
