/*
 * Ties each concrete UI component type to a fixed string in the registry it is given. The strings
 * are independent of the C++ names, so renaming a class leaves its registered name alone.
 * UITweener has no entry because its pure virtual Apply makes it abstract.
 */
#include "engine/ui/RegisterUi.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidgets.h"

namespace engine {

void RegisterUi(ComponentRegistry& registry) {
  registry.Register<UIRoot>("UIRoot");
  registry.Register<UIAnchor>("UIAnchor");
  registry.Register<UIPanel>("UIPanel");
  registry.Register<UISprite>("UISprite");
  registry.Register<UILabel>("UILabel");
  registry.Register<UITexture>("UITexture");
  registry.Register<UIEventListener>("UIEventListener");
  registry.Register<TweenPosition>("TweenPosition");
  registry.Register<TweenRotation>("TweenRotation");
  registry.Register<TweenScale>("TweenScale");
  registry.Register<TweenAlpha>("TweenAlpha");
  registry.Register<TweenColor>("TweenColor");
}

}  // namespace engine
