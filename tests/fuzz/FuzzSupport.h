#pragma once

// What the fuzz targets share: the input as text, and headless runs over the built game data
// with the network switched off (fuzzed content must never reach past the machine).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/Http.h"
#include "engine/testing/Sim.h"
#include "tests/game/GameSim.h"

namespace fuzz {

/// Frames a target runs what it loaded for: enough for starts, first poses and a scene switch.
inline constexpr int kFrames = 30;

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

/// The built game: its data folder, its components and its root registry.
inline gametest::GameSimOptions GameData() {
  gametest::GameSimOptions options;
  options.dataDir = gametest::BuiltData();
  return options;
}

/// An engine-only run over the built data.
inline engine::testing::SimOptions EngineData() {
  engine::testing::SimOptions options;
  options.dataDir = gametest::BuiltData();
  return options;
}

inline void Offline(engine::Services& services) { services.http().SetReachable(false); }

}  // namespace fuzz
