/*
 * Keeps the list of loaded bundles and answers lookups by walking it in load order, so the
 * earliest match wins. Files, downloaded bytes and ready-made bundles all pass through Add, which
 * settles the name, refuses duplicates and logs failures. The list shares ownership with callers,
 * who may unload a bundle behind its back; Prune drops those later.
 */
#include "engine/content/Bundles.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Bundles::Prune() {
  // A bundle unloaded through its own handle leaves the list here.
  std::erase_if(loaded_, [](auto& b) { return b->unloaded(); });
}

std::shared_ptr<Bundle> Bundles::Add(std::shared_ptr<Bundle> bundle, const std::string& error,
                                     std::string_view name) {
  if (!bundle) {
    log_.Error(error);
    return nullptr;
  }
  // Renamed before the duplicate check, which has to judge the name the bundle will be found
  // under.
  if (!name.empty()) bundle->SetName(std::string(name));
  Prune();
  if (Find(bundle->name())) {
    log_.Error(bundle->label() + ": a bundle named \"" + bundle->name() + "\" is already loaded");
    return nullptr;
  }
  loaded_.push_back(bundle);
  return bundle;
}

std::shared_ptr<Bundle> Bundles::LoadFromFile(std::string_view location, std::string_view name) {
  std::string error;
  auto bundle = Bundle::FromFile(location, &error);
  return Add(std::move(bundle), error, name);
}

std::shared_ptr<Bundle> Bundles::LoadFromBytes(const std::string& bytes, std::string label,
                                               std::string_view name) {
  std::string error;
  auto bundle = Bundle::FromBytes(bytes, std::move(label), &error);
  return Add(std::move(bundle), error, name);
}

std::shared_ptr<Bundle> Bundles::Adopt(std::shared_ptr<Bundle> bundle, std::string_view name) {
  // The message is logged only when `bundle` is null.
  return Add(std::move(bundle), "Bundles: no bundle to keep", name);
}

std::shared_ptr<Bundle> Bundles::Find(std::string_view name) const {
  for (auto& b : loaded_)
    if (!b->unloaded() && b->name() == name) return b;
  return nullptr;
}

void Bundles::Unload(const std::shared_ptr<Bundle>& bundle, bool unloadObjects) {
  if (!bundle) return;
  bundle->Unload(unloadObjects);
  // `bundle` may refer to an element of loaded_ itself, so it must not be used after this.
  Prune();
}

void Bundles::UnloadAll(bool unloadObjects) {
  for (auto& b : loaded_) b->Unload(unloadObjects);
  loaded_.clear();
}

std::optional<SceneText> Bundles::FindScene(std::string_view name) const {
  // The label tells where the text came from: scene "intro" in "level.bundle" gives
  // "level.bundle:scenes/intro.json".
  for (auto& b : loaded_)
    if (auto text = b->SceneText(name))
      return SceneText{std::move(*text), b->label() + ":scenes/" + std::string(name) + ".json"};
  return std::nullopt;
}

TemplateDoc Bundles::FindTemplate(std::string_view name) {
  // A bundle that yields an empty doc does not end the search; the next one is asked.
  for (auto& b : loaded_)
    if (!b->unloaded())
      if (auto doc = b->Template(name, log_); doc.doc) return doc;
  return {};
}

}  // namespace engine
