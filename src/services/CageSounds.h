#pragma once

namespace game {

// The sounds the companions and the cages play (SoundNames.h lists them with the rest).
namespace Sound {
inline constexpr const char* kMilestone1 = "milestone_1";
inline constexpr const char* kWingLoop = "petrosaurs_wing_loop";
inline constexpr const char* kClickTouchCartoon = "click_touch_cartoon";
inline constexpr const char* kMetalDoorOpen = "metal_door_open";
inline constexpr const char* kMetalDoorOpen2 = "metal_door_open_2";
inline constexpr const char* kSmallGearLoop = "small_gear_loop";
inline constexpr const char* kBalloonSuccess = "balloon_success";
inline constexpr const char* kQuickGear = "quick_gear";
inline constexpr const char* kMachineMove = "machine_move";
inline constexpr const char* kBridgeEnd = "bridge_end";
inline constexpr const char* kIceSmash4 = "ice_smash_4";
/// The wooden cage's crashes, one picked at random.
inline constexpr const char* kWoodCrash[] = {"wood_crash_1", "wood_crash_2"};
}  // namespace Sound

inline constexpr const char* kCageSounds[] = {
    Sound::kMilestone1,     Sound::kWingLoop,      Sound::kClickTouchCartoon, Sound::kMetalDoorOpen,
    Sound::kMetalDoorOpen2, Sound::kSmallGearLoop, Sound::kBalloonSuccess,    Sound::kQuickGear,
    Sound::kMachineMove,    Sound::kBridgeEnd,     Sound::kIceSmash4,         Sound::kWoodCrash[0],
    Sound::kWoodCrash[1]};

}  // namespace game
