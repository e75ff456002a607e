#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace game {

/// A level mechanism that the T-Rex's lever pull starts (a cage gate, a sluice, a hoist). The
/// lever routine picks the mechanism by the lever's id; the mechanism's routine runs on the
/// T-Rex's runner and hands control back itself when it is done.
class LeverMechanism : public engine::Behaviour {
 public:
  /// The component name the lever table knows this mechanism by ("Cage_Orange", "Sluice" ...).
  virtual std::string_view MechanismName() const = 0;
  /// `cameraStart` is where the main camera stood when the pull began, for mechanisms that
  /// move the camera and bring it back; absent for those that do not.
  virtual engine::Routine LeverRoutine(std::optional<engine::Vec3> cameraStart) = 0;
};

/// Which mechanism a lever id starts, and whether it is handed the camera's start position.
struct LeverEntry {
  int leverId;
  const char* mechanism;
  bool passesCamera;
};

inline constexpr LeverEntry kLeverTable[] = {
    {-1, "Sluice", false},       {0, "Cage_Orange", true},    {1, "Cage_PurpleOrCyan", true},
    {2, "Cage_LightBlue", true}, {501, "Cage_Yellow", true},  {601, "Bridge_IceCake", false},
    {602, "Cage_Hoist", true},   {604, "Cage_HoistIce", true}};

/// The table's entry for an id, or nullptr for an id no mechanism answers to.
inline const LeverEntry* FindLeverEntry(int leverId) {
  for (const LeverEntry& e : kLeverTable)
    if (e.leverId == leverId) return &e;
  return nullptr;
}

}  // namespace game
