#pragma once

// A long session for the memory benches: the six episodes played twice by their scripts in one
// process, back to the map after each, drawn now and then.

#include <functional>
#include <string>
#include <vector>

#include "bench/episode/EpisodeRun.h"

namespace bench {

inline const std::vector<std::string>& SixEpisodes() {
  static const std::vector<std::string> episodes = {"e_01", "e_02", "e_03", "e_04", "e_05", "e_06"};
  return episodes;
}

struct SessionHooks {
  /// A drawn frame every this many frames (the first of each scene always).
  int drawEvery = 240;
  std::function<void()> draw;
  std::function<void()> afterStep;  // every frame, after its step
  /// After each visit: pass 0 or 1, the episode, whether it was won.
  std::function<void(int pass, const std::string& episode, bool won)> visited;
};

/// False, with `error`, when an episode cannot be started.
inline bool PlaySixEpisodesTwice(EpisodeRun& run, const SessionHooks& hooks, std::string& error) {
  for (int pass = 0; pass < 2; ++pass)
    for (const std::string& episode : SixEpisodes()) {
      if (!run.Play(episode, error)) return false;
      std::string drawnScene;
      int frame = 0;
      while (!run.autoplay->finished()) {
        run.sim.Step();
        if (hooks.afterStep) hooks.afterStep();
        if (run.activeScene() != drawnScene || frame++ % hooks.drawEvery == 0) {
          drawnScene = run.activeScene();
          if (hooks.draw) hooks.draw();
        }
      }
      if (hooks.visited) hooks.visited(pass, episode, run.autoplay->result().won());
    }
  return true;
}

}  // namespace bench
