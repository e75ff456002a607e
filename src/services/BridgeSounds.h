#pragma once

#include "src/services/CageSounds.h"

namespace game {

// The sounds the bridges and the water play (SoundNames.h lists them with the rest); the gear
// loop, the lift's end and the switch's click are the cages' own.
namespace Sound {
inline constexpr const char* kMachineMoveLoop = "machine-move-loop";
inline constexpr const char* kMachineMoveEnd = "machine-move-end";
inline constexpr const char* kBridgeChange = "bridge_change";
inline constexpr const char* kGearsLoop = "gears_loop";
inline constexpr const char* kHandleTurn = "handle_turn";
inline constexpr const char* kSwitchPlastic = "switch_plastic";
inline constexpr const char* kRockCrack = "rock_crack";
inline constexpr const char* kRockCreak2 = "rock_creak_2";
inline constexpr const char* kIntoWater = "into_water";
inline constexpr const char* kWaterFallLoop = "water_fall_loop";
}  // namespace Sound

inline constexpr const char* kBridgeSounds[] = {
    Sound::kMachineMoveLoop, Sound::kMachineMoveEnd, Sound::kBridgeChange, Sound::kGearsLoop,
    Sound::kHandleTurn,      Sound::kSwitchPlastic,  Sound::kRockCrack,    Sound::kRockCreak2,
    Sound::kIntoWater,       Sound::kWaterFallLoop};

}  // namespace game
