#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "src/promo/PromoKind.h"

namespace engine {
class Object;
class Runtime;
class World;
}  // namespace engine

namespace game {

/// Where a promotion picture comes from: its cached copy when the cache holds it, else the
/// content server. Nothing when the name from the configuration is not a plain picture name,
/// so a crafted name never reaches a file outside the cache folder or another server path.
std::optional<std::string> PictureUrl(engine::Runtime& runtime, PromoKind kind,
                                      const std::string& serverBase, const std::string& file);

/// Fetches `url` (a picture, high priority, capped in size) and hands its bytes to `done`, or
/// an error line. Stopping the routine cancels the transfer.
engine::Routine FetchPicture(
    engine::Runtime& runtime, std::string url,
    std::function<void(const std::string* error, std::vector<std::uint8_t> bytes)> done);

/// A picture arrived: the placeholders shown while it loaded (the empty frame and the loading
/// spinner) go.
void DropPlaceholders(engine::World& world, engine::Ref<engine::Object>& empty,
                      engine::Ref<engine::Object>& loading);

/// A link or name from outside, safe to put in one log line.
std::string ForLog(std::string_view text);

}  // namespace game
