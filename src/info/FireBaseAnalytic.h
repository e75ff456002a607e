#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace game {

/// The analytics hook: the game names events here (a level won, a scene entered). They reach
/// the local analytics log when one is open, and nothing else: no online service is involved,
/// whatever the name suggests.
class FireBaseAnalytic {
 public:
  static void LogEvent(std::string_view eventName);
};

/// Placed in scenes (under this name): logs the analytics event "Enter_" + the scene when it is
/// enabled and "Exit_" + the scene when it is destroyed.
class FireBaseLog : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game
