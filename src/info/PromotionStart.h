#pragma once

namespace engine {
class Runtime;
}

namespace game::info {

/// Starts the promotion syncs (the wall's, then the panel's) once consent is settled.
void StartPromotionSyncs(engine::Runtime& runtime);

}  // namespace game::info
