#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Behaviour;
class Component;
class Object;
class Runtime;
}  // namespace engine

namespace game {

class DinosaurAI;
class GuideButton;
struct CageStage;

/// The ice shell a frozen dinosaur waits in, and the charge that breaks it: the two ice cages
/// share it and differ only in where the camera looks.
struct IceShell {
  /// The charge routine's shatter comes this long after the charge begins.
  static constexpr float kShatterAfter = 3.1f;

  engine::Ref<engine::Object> iceCage;
  std::vector<engine::Ref<engine::Object>> ices;
  engine::Ref<GuideButton> guideButton;
  bool awaitingCharge = false;
  engine::Vec3 cameraRestPosition;

  /// The level's guide button when the content names none (it lives on the camera).
  void FindGuide(engine::Component& owner);
  /// Shows the guide and waits for the charge request.
  void AwaitCharge();
  /// A tap this frame on the right half of the screen.
  static bool RightHalfTapped(engine::Runtime& runtime);
  /// Takes the request once: hides the guide; true when the charge should start.
  bool TakeRequest();

  /// The charge and release, run on the T-Rex. `pan` is where the camera looks at the shell.
  static engine::Routine ChargeRoutine(engine::Ref<engine::Behaviour> cage, IceShell& shell,
                                       CageStage& stage, engine::Ref<DinosaurAI> dinosaur,
                                       engine::Vec3 pan);
  /// The chunks fly off to the right, then the shell fades away.
  static engine::Routine ShatterRoutine(engine::Runtime& runtime,
                                        std::vector<engine::Ref<engine::Object>> chunks,
                                        engine::Ref<engine::Object> shell);
};

}  // namespace game
