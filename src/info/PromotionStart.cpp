/*
 * Fetches the promotion data manager from the application root and starts its two syncs in order;
 * without a manager it only logs a warning.
 */
#include "src/info/PromotionStart.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/core/App.h"
#include "src/promo/MgrData.h"

namespace game::info {

void StartPromotionSyncs(engine::Runtime& runtime) {
  MgrData* data = App::Data();
  if (!data) {
    runtime.log.Warning("No promotion data manager: the promotion syncs do not start");
    return;
  }
  data->StartAdSync();
  data->StartAdTopSync();
}

}  // namespace game::info
