#include "src/info/ParentalGate.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/core/App.h"
#include "src/services/MgrPrefab.h"

namespace game::info {

void OpenParentalGate(engine::Runtime& runtime, std::function<void()> pass) {
  MgrPrefab* prefab = App::Prefab();
  // Without the gate a guarded link stays shut: opening it unasked would let a child out.
  if (!prefab || !prefab->OpenNumLock(std::move(pass)))
    runtime.log.Warning("Parental gate not available: the link stays closed");
}

}  // namespace game::info
