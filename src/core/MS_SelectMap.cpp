/*
 * Runs the flag display on a refresh; without a map object it only warns, and an unset callback is
 * passed over.
 */
#include "src/core/MS_SelectMap.h"

#include "engine/core/Log.h"

namespace game {

void MS_SelectMap::Refresh() {
  if (!m_selectMap) {
    log().Warning("MS_SelectMap: no select map to show the flags of");
    return;
  }
  if (showFlags) showFlags();
}

}  // namespace game
