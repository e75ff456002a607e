/*
 * Turns live objects into JSON descriptions by walking the tree depth first. WriteScene and
 * WriteCopy share WriteObject and differ in the RefWriter they hand down: one spells references as
 * name paths, the other as positions in the copy. Positions come from Number, which has to visit
 * the whole tree before writing begins, since a reference may point at an object written later.
 */
#include "engine/scene/ObjectWriter.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

using nlohmann::json;

std::string PathOf(const Object& object) {
  std::string path = object.name();
  for (const Object* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Counts in the order WriteObject writes: a root with children A and B, where A has a child C,
// gets 0, then A 1, C 2, B 3. Unregistered components take no number because WriteObject leaves
// them out; the two must keep skipping the same ones.
void ObjectWriter::Number(const Object& object) {
  nodes_.emplace(&object, nodes_.size());
  std::size_t written = 0;
  for (auto& c : object.components())
    if (registry_.FindFor(*c)) componentIndex_.emplace(c.get(), written++);
  for (auto& child : object.children()) Number(*child);
}

json ObjectWriter::WriteScene(const std::string& name, const std::vector<Object*>& roots) {
  RefWriter refs = [](RefTarget to) -> json { return {{"ref", PathOf(*to.object)}}; };
  json objects = json::array();
  for (Object* root : roots) objects.push_back(WriteObject(*root, refs, false));
  return {{"name", name}, {"objects", std::move(objects)}};
}

json ObjectWriter::WriteCopy(const Object& root, std::vector<RefTarget>& externals) {
  nodes_.clear();
  componentIndex_.clear();
  Number(root);
  RefWriter refs = [&](RefTarget to) -> json {
    auto node = nodes_.find(to.object);
    if (node == nodes_.end()) {
      // The number written is an index into `externals`, so the caller must keep that list in
      // order; a target referenced twice is listed twice.
      externals.push_back(to);
      return {{"$external", externals.size() - 1}};
    }
    json v = {{"$node", node->second}};
    if (to.component)
      if (auto c = componentIndex_.find(to.component); c != componentIndex_.end())
        v["$component"] = c->second;
    return v;
  };
  return WriteObject(root, refs, true);
}

json ObjectWriter::WriteObject(const Object& object, const RefWriter& refs, bool copy) {
  json out = {{"name", object.name()}};
  // Values equal to these defaults are left out; position is written even when zero.
  if (object.tag() != "Untagged") out["tag"] = object.tag();
  if (object.layer() != 0) out["layer"] = object.layer();
  if (!object.activeSelf()) out["active"] = false;
  const Transform& t = object.transform();
  const Vec3 p = t.localPosition(), s = t.localScale();
  out["position"] = json::array({p.x, p.y, p.z});
  if (t.localRotation() != 0) out["rotation"] = t.localRotation();
  if (!(s == Vec3{1, 1, 1})) out["scale"] = json::array({s.x, s.y, s.z});
  json components = json::array();
  for (auto& c : object.components()) {
    const ComponentRegistry::Entry* entry = registry_.FindFor(*c);
    if (!entry) {
      if (log_ && copy)
        log_->Warning("Instantiate: \"" + PathOf(object) +
                      "\" has a component of an unregistered type; the copy goes without it");
      continue;
    }
    json desc = {{"type", entry->name}};
    if (c->isBehaviour() && !static_cast<const Behaviour&>(*c).enabled()) desc["enabled"] = false;
    JsonFieldWriter writer(desc, refs);
    entry->fields(*c, writer);
    components.push_back(std::move(desc));
  }
  if (!components.empty()) out["components"] = std::move(components);
  if (!object.children().empty()) {
    json children = json::array();
    for (auto& child : object.children()) children.push_back(WriteObject(*child, refs, copy));
    out["children"] = std::move(children);
  }
  return out;
}

}  // namespace engine
