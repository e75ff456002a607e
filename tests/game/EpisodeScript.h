#pragma once

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace gametest {

/// One finger event of an episode's touch script, at a time in seconds of the level.
struct ScriptTouch {
  double at;
  int finger;
  engine::FingerPhase phase;
  engine::Vec2 screen;
};

/// The shipped touch script of `episode` (content/autoplay/EPISODE.json), with its time limit
/// (`defaultLimit` when the script names none); empty when the file does not parse.
inline std::vector<ScriptTouch> ShippedTouches(const std::string& episode, double defaultLimit,
                                               double* timeLimit) {
  std::ifstream in(std::string(REX_SOURCE_DIR) + "/content/autoplay/" + episode + ".json");
  const nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
  std::vector<ScriptTouch> touches;
  if (script.is_discarded()) return touches;
  *timeLimit = script.value("timeLimit", defaultLimit);
  for (const auto& t : script.at("touches")) {
    const std::string phase = t.at("phase");
    touches.push_back({t.at("at"),
                       t.at("finger"),
                       phase == "down" ? engine::FingerPhase::Down : engine::FingerPhase::Up,
                       {t.at("x"), t.at("y")}});
  }
  return touches;
}

/// Plays a touch script into the game's input, a frame at a time.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(const std::vector<ScriptTouch>& touches) : touches_(touches) {}
  /// Pushes the touches due by `now`, in seconds of the level.
  void PushDue(double now, engine::Input& input) {
    for (; next_ < touches_.size() && touches_[next_].at <= now; ++next_)
      input.Push({touches_[next_].finger, touches_[next_].screen, touches_[next_].phase});
  }

 private:
  const std::vector<ScriptTouch>& touches_;
  std::size_t next_ = 0;
};

}  // namespace gametest
