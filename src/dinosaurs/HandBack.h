#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "src/dinosaurs/T_RexControl.h"

namespace game {

/// Runs one of the T-Rex's control-taking routines on another component's runner. That runner
/// may stop it half way (the coconut is put away, the log destroyed, the scene changes): then
/// the T-Rex gets control back, provided it is still in the action the routine put it in, so a
/// routine that took over since is left alone.
engine::Routine HandBackWhenStopped(engine::Ref<T_RexControl> rex, RexAction action,
                                    engine::Routine inner);

}  // namespace game
