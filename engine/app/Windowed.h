#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Loop;
class Runtime;
class RenderModule;
struct LaunchOptions;

/// Runs the game in a window: landscape, resizable, options.screenWidth x screenHeight (1280x720
/// by default); F11 or Alt+Enter toggles fullscreen; vsync on an accelerated renderer where the
/// machine has one, SDL's software renderer otherwise. Frame time comes from SDL's clock here
/// and nowhere else. Ends when the window closes, the game quits, or the frame or time limit
/// of the options is reached. Nothing (after one error line) when no window can be opened, so
/// the caller can fall back to a headless run. Returns the number of frames run.
std::optional<std::int64_t> RunWindowed(Runtime& runtime, Loop& loop, const LaunchOptions& options,
                                        RenderModule& render);

}  // namespace engine
