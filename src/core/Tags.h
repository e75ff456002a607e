#pragma once

namespace game {

/// Object tags: the ones the engine and the game compare against, and the ground's. Content
/// may give an object only these (the content checker holds it to them).
namespace Tag {
inline constexpr const char* kUntagged = "Untagged";
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kPlayerHead = "PlayerHead";
inline constexpr const char* kPlayerBody = "PlayerBody";
inline constexpr const char* kUI = "UI";
inline constexpr const char* kPressGameObject = "PressGameObject";
inline constexpr const char* kChain = "Chain";
inline constexpr const char* kWall = "Wall";
inline constexpr const char* kStone = "Stone";
inline constexpr const char* kIntoWater = "IntoWater";
inline constexpr const char* kTerrain = "Terrain";
}  // namespace Tag

/// Hot water pools the rolling stone sinks into.
namespace Tag {
inline constexpr const char* kWater = "Water";
}  // namespace Tag

inline constexpr const char* kTags[] = {
    Tag::kUntagged,  Tag::kMainCamera,      Tag::kPlayer, Tag::kPlayerHead, Tag::kPlayerBody,
    Tag::kUI,        Tag::kPressGameObject, Tag::kChain,  Tag::kWall,       Tag::kStone,
    Tag::kIntoWater, Tag::kTerrain,         Tag::kWater};

}  // namespace game
