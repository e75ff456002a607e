#include "src/info/PromotionStart.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game::info {

void StartPromotionSyncs(engine::Runtime& runtime) {
  // The sync of the promotion cache is not part of this build yet: say so, once per call.
  runtime.log.Info("Promotion sync not available in this build");
}

}  // namespace game::info
