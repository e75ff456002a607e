#pragma once

#include <cstdint>
#include <utility>

#include "engine/scene/FieldVisitor.h"

namespace game {

/// The ways of changing scene: with or without the white fade, built in or streamed from the
/// scene's bundle file, directly or through the "Loading" scene.
enum class SceneLoadMode : std::int32_t {
  Default = 0,
  FadeAsync = 1,
  StreamAsync = 2,
  StreamFadeAsync = 3,
  LoadingFadeAsync = 4,
  LoadingStreamFadeAsync = 5,
  /// Through the download cache, with activation held until the scene is nearly built.
  LoadingCacheStreamFadeAsync = 6,
  /// As LoadingCacheStreamFadeAsync, ending on full white.
  LoadingCacheStreamFadeInAsync = 7,
};

}  // namespace game

template <>
struct engine::EnumNames<game::SceneLoadMode> {
  static constexpr std::pair<game::SceneLoadMode, const char*> kValues[] = {
      {game::SceneLoadMode::Default, "Default"},
      {game::SceneLoadMode::FadeAsync, "FadeAsync"},
      {game::SceneLoadMode::StreamAsync, "StreamAsync"},
      {game::SceneLoadMode::StreamFadeAsync, "StreamFadeAsync"},
      {game::SceneLoadMode::LoadingFadeAsync, "LoadingFadeAsync"},
      {game::SceneLoadMode::LoadingStreamFadeAsync, "LoadingStreamFadeAsync"},
      {game::SceneLoadMode::LoadingCacheStreamFadeAsync, "LoadingCacheStreamFadeAsync"},
      {game::SceneLoadMode::LoadingCacheStreamFadeInAsync, "LoadingCacheStreamFadeInAsync"}};
};
