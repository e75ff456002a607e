/*
 * Ties the names of the food, hazard, prop, scenery and touch components to their C++ classes in
 * the registry the caller passes in. It is one flat list of calls and keeps no state of its own.
 */
#include "src/mechanisms/RegisterProps.h"

#include "engine/scene/ComponentRegistry.h"
#include "src/dinosaurs/BattleToVct.h"
#include "src/dinosaurs/Coco.h"
#include "src/dinosaurs/CoconutTree.h"
#include "src/dinosaurs/Meat.h"
#include "src/dinosaurs/RexWiggle.h"
#include "src/dinosaurs/Velociraptor.h"
#include "src/dinosaurs/Volcano.h"
#include "src/mechanisms/Balloon.h"
#include "src/mechanisms/Cloud.h"
#include "src/mechanisms/CloudSmartMove.h"
#include "src/mechanisms/FingerMark.h"
#include "src/mechanisms/RoadBlock.h"
#include "src/mechanisms/RockerBar.h"
#include "src/mechanisms/RollStone.h"
#include "src/mechanisms/RollWood.h"
#include "src/mechanisms/SceneryMarks.h"
#include "src/mechanisms/Ski.h"
#include "src/mechanisms/Sluice.h"
#include "src/mechanisms/Snowball.h"
#include "src/mechanisms/SpriteAnimation.h"
#include "src/mechanisms/TouchAnswer.h"
#include "src/mechanisms/WoodBox.h"
#include "src/mechanisms/WoodBoxHeap.h"

namespace game {

// Each string is a key separate from the class name beside it, and nothing at compile time makes
// the two agree.
void RegisterProps(engine::ComponentRegistry& registry) {
  registry.Register<Meat>("Meat");
  registry.Register<CoconutTree>("CoconutTree");
  registry.Register<Coco>("Coco");
  registry.Register<Volcano>("Volcano");
  registry.Register<Velociraptor>("Velociraptor");
  registry.Register<BattleToVct>("BattleToVct");
  registry.Register<RoadBlock>("RoadBlock");
  registry.Register<RockerBar>("RockerBar");
  registry.Register<RollStone>("RollStone");
  registry.Register<Snowball>("Snowball");
  registry.Register<RollWood>("RollWood");
  registry.Register<Balloon>("Balloon");
  // No included header bears this class's name, so its declaration arrives through one of the
  // others; the same goes for CloudMove below.
  registry.Register<BalloonMost>("BalloonMost");
  registry.Register<Ski>("Ski");
  // Also a lever mechanism: kLeverTable gives it id -1 and does not hand it the camera's start
  // position.
  registry.Register<Sluice>("Sluice");
  registry.Register<WoodBox>("WoodBox");
  registry.Register<WoodBoxHeap>("WoodBoxHeap");
  registry.Register<Cloud>("Cloud");
  registry.Register<CloudMove>("CloudMove");
  registry.Register<CloudSmartMove>("CloudSmartMove");
  registry.Register<SpriteAnimation>("SpriteAnimation");
  // This class and the next three have no header of their own name above either. An include that
  // looks unused by its name may be what declares them, so removing one can break these lines.
  registry.Register<AutoAnimatorEnable>("AutoAnimatorEnable");
  registry.Register<ApplyCustomShader>("ApplyCustomShader");
  // The spelling is part of the key, so whatever looks the component up must spell it the same
  // way.
  registry.Register<MyWdsCompoment>("MyWdsCompoment");
  registry.Register<ParticleDepth>("ParticleDepth");
  registry.Register<TouchAnswer>("TouchAnswer");
  registry.Register<FingerMark>("FingerMark");
  registry.Register<RexWiggle>("RexWiggle");
}

}  // namespace game
