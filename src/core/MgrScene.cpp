/*
 * Passes the waking scene manager to App, so an overriding Awake must call this one.
 */
#include "src/core/MgrScene.h"

#include "src/core/App.h"

namespace game {

void MgrScene::Awake() { App::RegisterScene(this); }

}  // namespace game
