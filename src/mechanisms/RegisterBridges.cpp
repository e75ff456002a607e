/*
 * Ties the names of the bridge, water and floating components to their C++ classes in the registry
 * the caller passes in. It is one flat list of calls and keeps no state of its own.
 */
#include "src/mechanisms/RegisterBridges.h"

#include "engine/scene/ComponentRegistry.h"
#include "src/mechanisms/Bridge_Blue.h"
#include "src/mechanisms/Bridge_Gear.h"
#include "src/mechanisms/Bridge_Hang.h"
#include "src/mechanisms/Bridge_IceCake.h"
#include "src/mechanisms/Bridge_Metal.h"
#include "src/mechanisms/Bridge_Roll.h"
#include "src/mechanisms/Bridge_Sliding.h"
#include "src/mechanisms/Bridge_Water.h"
#include "src/mechanisms/FloatingIce.h"
#include "src/mechanisms/FloatingObject.h"
#include "src/mechanisms/MacadamBridge.h"
#include "src/mechanisms/RiseandfallBridge.h"
#include "src/mechanisms/Water.h"
#include "src/mechanisms/WaterDetector.h"
#include "src/mechanisms/Waterfall.h"

namespace game {

// The compiler does not check the string against the template argument, so renaming a class leaves
// its registered name as it was. A new component needs its header included above as well as a line
// here.
void RegisterBridges(engine::ComponentRegistry& registry) {
  registry.Register<Bridge_Sliding>("Bridge_Sliding");
  registry.Register<Bridge_Hang>("Bridge_Hang");
  registry.Register<Bridge_Metal>("Bridge_Metal");
  registry.Register<Bridge_Gear>("Bridge_Gear");
  // The one bridge here that is also in kLeverTable: lever 601 starts it, without the camera's
  // start position.
  registry.Register<Bridge_IceCake>("Bridge_IceCake");
  registry.Register<Bridge_Blue>("Bridge_Blue");
  registry.Register<Bridge_Roll>("Bridge_Roll");
  registry.Register<MacadamBridge>("MacadamBridge");
  registry.Register<Bridge_Water>("Bridge_Water");
  registry.Register<RiseandfallBridge>("RiseandfallBridge");
  registry.Register<Water>("Water");
  registry.Register<WaterDetector>("WaterDetector");
  registry.Register<FloatingObject>("FloatingObject");
  registry.Register<FloatingIce>("FloatingIce");
  registry.Register<Waterfall>("Waterfall");
}

}  // namespace game
