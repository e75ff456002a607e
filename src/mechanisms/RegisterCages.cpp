/*
 * Ties the names of the ropes, the cages and the companion, dragging and touch components to their
 * C++ classes in the registry the caller passes in. It is one flat list of calls and keeps no
 * state of its own.
 */
#include "src/mechanisms/RegisterCages.h"

#include "engine/scene/ComponentRegistry.h"
#include "src/dinosaurs/BackTrigger.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/DragObject.h"
#include "src/dinosaurs/DragRangeObject.h"
#include "src/dinosaurs/FingerTipClick.h"
#include "src/mechanisms/Cage_Green.h"
#include "src/mechanisms/Cage_Hoist.h"
#include "src/mechanisms/Cage_HoistIce.h"
#include "src/mechanisms/Cage_Ice.h"
#include "src/mechanisms/Cage_LightBlue.h"
#include "src/mechanisms/Cage_Orange.h"
#include "src/mechanisms/Cage_PurpleOrCyan.h"
#include "src/mechanisms/Cage_Wood.h"
#include "src/mechanisms/Cage_Yellow.h"
#include "src/mechanisms/MyRope.h"
#include "src/mechanisms/Rope.h"

namespace game {

void RegisterCages(engine::ComponentRegistry& registry) {
  registry.Register<MyRope>("MyRope");
  registry.Register<Rope>("Rope");
  registry.Register<DinosaurAI>("DinosaurAI");
  registry.Register<DragObject>("DragObject");
  registry.Register<DragRangeObject>("DragRangeObject");
  registry.Register<FingerTipClick>("FingerTipClick");
  registry.Register<BackTrigger>("BackTrigger");
  // The lever table uses some of these names too: lever 501 maps to Cage_Yellow and lever 0 to
  // Cage_Orange. Cage_Green, Cage_Wood and Cage_Ice have no entry there, so FindLeverEntry never
  // yields them. A cage renamed in one place has to be checked against the other.
  registry.Register<Cage_Yellow>("Cage_Yellow");
  registry.Register<Cage_PurpleOrCyan>("Cage_PurpleOrCyan");
  registry.Register<Cage_LightBlue>("Cage_LightBlue");
  registry.Register<Cage_Orange>("Cage_Orange");
  registry.Register<Cage_Green>("Cage_Green");
  registry.Register<Cage_Wood>("Cage_Wood");
  registry.Register<Cage_Hoist>("Cage_Hoist");
  registry.Register<Cage_HoistIce>("Cage_HoistIce");
  registry.Register<Cage_Ice>("Cage_Ice");
}

}  // namespace game
