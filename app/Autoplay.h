#pragma once

#include <memory>
#include <string>

namespace engine {
class Runtime;
struct LaunchOptions;
}  // namespace engine

namespace game {
class EpisodeAutoplay;
}

/// --autoplay: the loaded scene played by its touch script, data/autoplay/SCENE.json. Nothing
/// (and the reason on stderr) when the script is missing or broken. The run ends once the
/// episode has.
std::unique_ptr<game::EpisodeAutoplay> StartAutoplay(engine::Runtime& runtime,
                                                     const engine::LaunchOptions& options,
                                                     const std::string& dataDir);

/// Prints how the episode ended as one line; the exit code: 0 only when it was won.
int ReportAutoplay(const game::EpisodeAutoplay& autoplay);
