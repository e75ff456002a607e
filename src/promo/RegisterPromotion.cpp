/*
 * Enters the promotion's component types in the registry it is given, each under a string equal to
 * its class name.
 */
#include "src/promo/RegisterPromotion.h"

#include "engine/scene/ComponentRegistry.h"
#include "src/promo/AdButton.h"
#include "src/promo/AdItem.h"
#include "src/promo/AdView.h"
#include "src/promo/AiAdIcon.h"
#include "src/promo/AiAdPanel.h"
#include "src/promo/FixAdView.h"
#include "src/promo/PosterMove.h"
#include "src/promo/PromoState.h"

namespace game {

// A new promotion component needs its own line here to be registered with the others.
void RegisterPromotion(engine::ComponentRegistry& registry) {
  registry.Register<AdButton>("AdButton");
  registry.Register<AdView>("AdView");
  registry.Register<AdItem>("AdItem");
  // AdPoster has no include of its own name above; its declaration arrives through one of the
  // other headers.
  registry.Register<AdPoster>("AdPoster");
  registry.Register<PosterMove>("PosterMove");
  registry.Register<FixAdView>("FixAdView");
  registry.Register<AiAdPanel>("AiAdPanel");
  registry.Register<AiAdIcon>("AiAdIcon");
  registry.Register<PromoState>("PromoState");
}

}  // namespace game
