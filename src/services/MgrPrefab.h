#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "src/services/ResourceRoot.h"

namespace engine {
class Object;
}

namespace game {

/// One of the root's managers: object templates by name. A template comes from the built-in
/// "Prefabs/" folder or from a bundle of its own (TemplateBundleName), as `LoadSource` says.
/// On the built-in path everything happens before the call returns; on the bundle path in a
/// later frame, and a missing bundle or template means the callback never runs.
class MgrPrefab : public engine::Behaviour {
 public:
  using ObjectCallback = std::function<void(engine::Object* copy)>;
  /// A sprite as content names it ("atlas/name"); renderers and UI sprites take it as it is.
  using SpriteCallback = std::function<void(const std::string& sprite)>;
  /// The template itself (nullptr when a built-in one is missing).
  using TemplateCallback = std::function<void(const std::shared_ptr<engine::Asset>& tmpl)>;

  /// Makes one copy of the template. With a parent the copy becomes its child at local
  /// `position`; without, it is placed at world `position`.
  void Instantiate(engine::Object* parent, std::string_view name, engine::Vec3 position,
                   ObjectCallback callback = {}, LoadSource source = LoadSource::Auto);
  void Instantiate(engine::Object* parent, std::string_view name, ObjectCallback callback = {},
                   LoadSource source = LoadSource::Auto);
  void Instantiate(std::string_view name, engine::Vec3 position, ObjectCallback callback = {},
                   LoadSource source = LoadSource::Auto);

  /// Hands out the sprite of the template's sprite renderer.
  void LoadSprite(std::string_view name, SpriteCallback callback,
                  LoadSource source = LoadSource::Auto);
  /// Hands out the template without making anything of it.
  void LoadPrefab(std::string_view name, TemplateCallback callback,
                  LoadSource source = LoadSource::Auto);

  /// Destroys the object and frees the resources nothing holds any more: at the end of this
  /// frame for delay 0, else after `delay` seconds of scaled time.
  void DestroyAndUnload(engine::Object* object, float delay);

  /// The built-in template of the grown-up's gate.
  static constexpr const char* kNumLockTemplate = "Lock/NumLockView";
  /// Opens the grown-up's gate over the screen, under the scene's UI root (one is made when the
  /// scene has none), and registers it with the scene's back key. `passed` runs once the right
  /// answer is given; closing the gate runs nothing. nullptr, with an error line, when the
  /// template cannot be made.
  engine::Object* OpenNumLock(std::function<void()> passed);

 private:
  enum class Path { None, BuiltIn, Bundle };
  Path Choose(LoadSource source) const;
  std::shared_ptr<engine::Asset> BuiltInTemplate(std::string_view name) const;
  /// Starts the bundle path; `arrived` gets the template once it is there.
  void FromBundle(std::string_view name,
                  std::function<void(const std::shared_ptr<engine::Asset>&)> arrived);
  void DestroyAndFree(engine::Object* object);
};

}  // namespace game
