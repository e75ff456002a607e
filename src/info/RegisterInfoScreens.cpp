/*
 * Ties each privacy, contact, rating and consent component to a string name in the registry. The
 * strings equal the class names, but renaming a class must leave its string alone wherever stored
 * content refers to it.
 */
#include "src/info/RegisterInfoScreens.h"

#include "engine/scene/ComponentRegistry.h"
#include "src/info/CenterRate.h"
#include "src/info/PanelButton.h"
#include "src/info/PrivacyPolicy.h"
#include "src/info/PrivacyView.h"
#include "src/info/Rate.h"

namespace game {

void RegisterInfoScreens(engine::ComponentRegistry& registry) {
  registry.Register<PrivacyButton>("PrivacyButton");
  registry.Register<ContactUs>("ContactUs");
  registry.Register<PrivacyPolicy>("PrivacyPolicy");
  registry.Register<Rate>("Rate");
  registry.Register<AppleRateInApp>("AppleRateInApp");
  registry.Register<CenterRate>("CenterRate");
  registry.Register<PrivacyView>("PrivacyView");
}

}  // namespace game
