#pragma once

namespace game {

/// Scenes the game's code loads by name (the episodes come from SelectMap::EpisodeScene). The
/// code names them only through these, so the content checker can hold each one to a scene.
namespace SceneName {
/// Optional: a build without the studio splash starts at the logo.
inline constexpr const char* kSplash = "splash";
inline constexpr const char* kLogo = "logo";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kSelectMap = "selectmap";
inline constexpr const char* kLoading = "Loading";
}  // namespace SceneName

/// The ones every build has.
inline constexpr const char* kCodeScenes[] = {SceneName::kLogo, SceneName::kTitle,
                                              SceneName::kSelectMap, SceneName::kLoading};

}  // namespace game
