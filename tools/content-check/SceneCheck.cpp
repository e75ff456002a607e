/*
 * Builds a scene or template through engine::Scenes and reports both the builder's complaints and
 * the bad values found in the built components. Run gathers the builder's messages while Inspect,
 * inside the Check callback, walks the objects; FieldCollector exposes each component's fields and
 * FindRole decides which catalog names a text is held to. Value faults pass through Finding, which
 * remembers those of templates and leaves them out of scenes, so templates must be checked before
 * the scenes that use them. Sound names met on the way are added to the catalog's usedSounds.
 */
#include "tools/content-check/SceneCheck.h"

#include <regex>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneBuilder.h"
#include "src/core/Tags.h"
#include "src/mechanisms/LeverMechanism.h"
#include "tools/content-check/FieldCollector.h"
#include "tools/content-check/FieldRoles.h"
#include "tools/content-check/Nearest.h"

namespace contentcheck {

namespace {

/// The texts of a string field, a list of them, or every text of a plain record (a record of
/// animation names); empty when the field holds no text.
void Texts(const engine::FieldRef& field, std::vector<std::string>& out, int depth = 0) {
  // Bounds the recursion through lists and records: the field itself is depth 0, and whatever lies
  // more than eight levels down is left out.
  if (depth > 8) return;
  if (auto* s = std::get_if<std::string*>(&field.value)) {
    out.push_back(**s);
  } else if (auto* list = std::get_if<engine::ListField>(&field.value)) {
    const std::size_t n = list->size(list->target);
    for (std::size_t i = 0; i < n; ++i) Texts(list->element(list->target, i), out, depth + 1);
  } else if (auto* record = std::get_if<engine::StructField>(&field.value)) {
    FieldCollector inner;
    record->fields(record->target, inner);
    for (auto& [name, f] : inner.fields) Texts(f, out, depth + 1);
  }
}

std::vector<std::string> Texts(const engine::FieldRef& field) {
  std::vector<std::string> out;
  Texts(field, out);
  return out;
}

std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// Suggest reads this only once a message has called an object field unknown, so a key absent here
// costs a suggestion and does not make that key an error.
constexpr const char* kObjectKeys[] = {"name",     "tag",      "layer",   "active",
                                       "position", "rotation", "scale",   "components",
                                       "children", "override", "template"};

}  // namespace

std::vector<std::string> DefinedTags() { return {std::begin(game::kTags), std::end(game::kTags)}; }

// What one Run knows about its file. Inspect fills the paths during the build, and Suggest still
// needs them after it.
struct SceneCheck::Built {
  std::string file;
  bool isTemplate = false;
  std::vector<std::string> paths;  // every object's path, for misspelt references
};

// componentNames_ is read from registry_, so registry_ must stay declared ahead of it in the
// class: members are initialised in declaration order, whatever the order here. The four arguments
// are kept by reference and must outlive this object.
SceneCheck::SceneCheck(engine::Scenes& scenes, engine::Log& log, Catalog& catalog, Report& report)
    : scenes_(scenes),
      log_(log),
      registry_(scenes.registry()),
      catalog_(catalog),
      report_(report),
      componentNames_(registry_.names()),
      tags_(DefinedTags()) {}

void SceneCheck::Scene(const std::string& name, const std::string& file) { Run(name, file, false); }

void SceneCheck::Template(const std::string& name, const std::string& file) {
  Run(name, file, true);
}

void SceneCheck::Run(const std::string& name, const std::string& file, bool isTemplate) {
  // The builder says what is wrong as it goes; its lines are kept until the whole file is
  // built, so a misspelt reference can be matched against every object in it. A tap hears
  // them even from a run whose log is switched off.
  std::vector<std::string> lines;
  const auto id =
      log_.Tap([&](const std::string& message, const std::string&, engine::LogType type) {
        // Plain log entries are dropped; every other type counts as a problem and ends up as an
        // error.
        if (type != engine::LogType::Log) lines.push_back(message);
      });
  Built built;
  built.file = file;
  built.isTemplate = isTemplate;
  scenes_.Check(name, [&](const engine::SceneBuilder& builder) { Inspect(builder, built); });
  // The tap writes into lines, a local of this function, so it has to be gone before the function
  // returns.
  log_.Unsubscribe(id);
  // These lines go straight to the report instead of through Finding, so the template filter does
  // not apply to them; only the report's own check for repeats does.
  for (const std::string& line : lines) report_.Error(line + Suggest(line, built));
}

void SceneCheck::Inspect(const engine::SceneBuilder& built, Built& out) {
  // All paths are gathered before the first Walk, because CheckAnimatedPaths draws its suggestions
  // from them. The stack visits later children first, which is harmless since Nearest does not
  // depend on order.
  for (engine::Object* top : built.tops()) {
    std::vector<std::pair<engine::Object*, std::string>> stack{{top, top->name()}};
    while (!stack.empty()) {
      // Taken by copy: pop_back destroys the entry, and path is still needed for the children.
      auto [o, path] = stack.back();
      stack.pop_back();
      out.paths.push_back(path);
      for (auto& child : o->children()) stack.emplace_back(child.get(), Join(path, child->name()));
    }
  }
  for (engine::Object* top : built.tops()) Walk(*top, top->name(), out);
}

void SceneCheck::Walk(engine::Object& object, const std::string& path, Built& out) {
  // An empty tag and "Untagged" both mean no tag and pass without being in the table.
  if (!object.tag().empty() && object.tag() != "Untagged") {
    const auto& tags = tags_;
    if (std::find(tags.begin(), tags.end(), object.tag()) == tags.end())
      Finding(out, path, "tag",
              "no tag \"" + object.tag() + "\" is defined" + DidYouMean(object.tag(), tags));
  }
  if (object.layer() < 0 || object.layer() >= engine::kLayerCount)
    Finding(out, path, "layer",
            "layer " + std::to_string(object.layer()) + " is not one of 0 to " +
                std::to_string(engine::kLayerCount - 1));
  // A component the registry has no entry for is skipped, as there is no field list to read it by.
  for (auto& c : object.components())
    if (const auto* entry = registry_.FindFor(*c)) CheckComponent(*c, *entry, path, out);
  for (auto& child : object.children()) Walk(*child, Join(path, child->name()), out);
}

void SceneCheck::CheckComponent(engine::Component& component,
                                const engine::ComponentRegistry::Entry& entry,
                                const std::string& path, Built& out) {
  FieldCollector fields;
  entry.fields(component, fields);
  for (auto& [name, field] : fields.fields) {
    // Recognised by field name alone, on every component type and ahead of the roles. The number
    // must have an entry in the lever table.
    if (name == "leverId") {
      if (auto* id = std::get_if<int*>(&field.value); id && !game::FindLeverEntry(**id))
        Finding(out, path, entry.name + "." + name,
                "lever id " + std::to_string(**id) + " is not in the lever table");
      continue;
    }
    const NameRole* role = FindRole(entry.name, name);
    if (!role) continue;
    std::string skeleton;
    // An animation name can only be judged against one skeleton. skeletonFrom names the sibling
    // field that leads there: a text is the skeleton's name itself, while a reference leads to
    // another component, whose own skeleton field SkeletonOf reads.
    if (role->kind == NameKind::Animation && role->skeletonFrom) {
      if (const engine::FieldRef* from = fields.Find(role->skeletonFrom)) {
        if (auto* s = std::get_if<std::string*>(&from->value)) {
          skeleton = **s;
        } else if (auto* ref = std::get_if<engine::RefField>(&from->value)) {
          engine::RefTarget target = ref->get(ref->target);
          if (target.component) skeleton = SkeletonOf(*target.component);
        }
      }
      // No skeleton known (an empty reference): nothing to hold the names to.
      if (skeleton.empty()) continue;
    }
    // A list or record yields several texts, each judged alone. An animator is checked twice: that
    // it exists, then that its tracks fit this object's children.
    for (const std::string& value : Texts(field)) {
      CheckName(value, entry.name, name, static_cast<int>(role->kind), skeleton, path, out);
      if (role->kind == NameKind::Animator)
        CheckAnimatedPaths(component.object(), value, entry.name + "." + name, path, out);
    }
  }
  // Some animation names sit in code tables, not in content. Each component of a table's type is
  // held to that table, using the skeleton its reference field leads to.
  for (const CodeAnimations& table : CodeAnimationTables()) {
    if (entry.name != table.type) continue;
    const engine::FieldRef* from = fields.Find(table.skeletonRef);
    auto* ref = from ? std::get_if<engine::RefField>(&from->value) : nullptr;
    if (!ref) continue;
    engine::RefTarget target = ref->get(ref->target);
    const std::string skeleton = target.component ? SkeletonOf(*target.component) : "";
    auto it = catalog_.skeletons.find(skeleton);
    // A skeleton the catalog lacks is passed over here; CheckName reports it where the skeleton
    // field itself is read.
    if (it == catalog_.skeletons.end()) continue;
    for (const char* animation : table.names)
      if (!it->second->FindAnimation(animation))
        Finding(out, path, entry.name + "." + table.skeletonRef,
                "skeleton \"" + skeleton + "\" has no animation \"" + animation + "\" (" +
                    table.table + ")" + DidYouMean(animation, catalog_.AnimationsOf(*it->second)));
  }
}

void SceneCheck::CheckName(const std::string& value, const std::string& type,
                           const std::string& field, int kindNumber, const std::string& skeleton,
                           const std::string& path, Built& out) {
  // An empty name counts as not set, which is allowed for every kind.
  if (value.empty()) return;
  const auto kind = static_cast<NameKind>(kindNumber);
  const std::string where = type + "." + field;
  auto missing = [&](const std::vector<std::string>& names) {
    Finding(
        out, path, where,
        std::string("no such ") + KindName(kind) + " \"" + value + "\"" + DidYouMean(value, names));
  };
  switch (kind) {
    case NameKind::Sprite:
      if (const std::string problem = catalog_.SpriteProblem(value); !problem.empty())
        Finding(out, path, where, problem);
      break;
    case NameKind::Sound:
      // Recorded before the lookup, so a name without a clip is in usedSounds too.
      catalog_.usedSounds.insert(value);
      if (!catalog_.soundSet.count(value)) missing(catalog_.sounds);
      break;
    case NameKind::Skeleton:
      if (!catalog_.skeletons.count(value)) missing(catalog_.skeletonNames);
      break;
    case NameKind::Animation: {
      auto it = catalog_.skeletons.find(skeleton);
      // With an unknown skeleton nothing is said about the animation, so one wrong skeleton name
      // does not bring an error for each animation.
      if (it != catalog_.skeletons.end() && !it->second->FindAnimation(value))
        Finding(out, path, where,
                "skeleton \"" + skeleton + "\" has no animation \"" + value + "\"" +
                    DidYouMean(value, catalog_.AnimationsOf(*it->second)));
      break;
    }
    case NameKind::Animator:
      if (!catalog_.animators.count(value)) missing(catalog_.animatorNames);
      break;
    case NameKind::Scene:
      if (!catalog_.HasScene(value)) missing(catalog_.scenes);
      break;
    case NameKind::Template:
      if (!catalog_.HasTemplate(value)) missing(catalog_.templates);
      break;
  }
}

void SceneCheck::CheckAnimatedPaths(engine::Object& object, const std::string& animator,
                                    const std::string& field, const std::string& path, Built& out) {
  auto it = catalog_.animators.find(animator);
  // CheckName has already reported an unknown animator by the time this is called.
  if (it == catalog_.animators.end()) return;
  // A track's path names a child of the animated object; one that is not there animates
  // nothing, silently.
  for (const auto& state : it->second->states)
    for (const auto& track : state.tracks)
      if (!track.path.empty() && !object.transform().Find(track.path)) {
        // Suggestions must be relative to the animated object, as track paths are. For
        // "Room/Door", the path "Room/Door/Handle" becomes "Handle"; the added slash keeps
        // "Room/Door2/Handle" out.
        std::vector<std::string> children;
        for (const std::string& p : out.paths)
          if (p.rfind(path + "/", 0) == 0) children.push_back(p.substr(path.size() + 1));
        Finding(out, path, field,
                "animator \"" + animator + "\" (state \"" + state.name + "\") animates \"" +
                    track.path + "\", which this object does not have" +
                    DidYouMean(track.path, children));
      }
}

void SceneCheck::Finding(Built& out, const std::string& path, const std::string& field,
                         const std::string& what) {
  // Below a template instance, the fault may be the template's own: it was reported for the
  // template's file already (paths there start at the template's root).
  const std::string tail = "|" + field + "|" + what;
  // Stored both without and with the root's name, since an instance may be renamed. A fault at
  // "Door/Handle" is kept under "Handle" and "Door/Handle".
  if (out.isTemplate) {
    const auto slash = path.find('/');
    templateFindings_.insert((slash == std::string::npos ? "" : path.substr(slash + 1)) + tail);
    templateFindings_.insert(path + tail);
  } else {
    // Tries what follows each slash in turn: "Room/Door1/Handle" looks up "Door1/Handle", then
    // "Handle", and the second matches the template's fault above. Field and text must match too,
    // so a different bad value set by the scene is still reported.
    for (std::size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1))
      if (templateFindings_.count(path.substr(slash + 1) + tail)) return;
  }
  report_.Error(out.file, path, field, what);
}

// Returns the first text field whose role is a skeleton name. An unregistered component or one
// without such a field gives empty, which callers take as skeleton unknown.
std::string SceneCheck::SkeletonOf(engine::Component& component) {
  const auto* entry = registry_.FindFor(component);
  if (!entry) return {};
  FieldCollector fields;
  entry->fields(component, fields);
  for (auto& [name, field] : fields.fields)
    if (const NameRole* role = FindRole(entry->name, name);
        role && role->kind == NameKind::Skeleton)
      if (auto* s = std::get_if<std::string*>(&field.value)) return **s;
  return {};
}

std::vector<std::string> SceneCheck::FieldNames(const std::string& type) {
  // Listing the fields takes a newly made component, so the result is cached per type, including
  // the empty list of a type the registry lacks.
  if (auto it = fieldNames_.find(type); it != fieldNames_.end()) return it->second;
  std::vector<std::string> names;
  if (const auto* entry = registry_.Find(type)) {
    auto component = entry->make();
    FieldCollector fields;
    entry->fields(*component, fields);
    for (auto& [name, field] : fields.fields) names.push_back(name);
    names.push_back("enabled");
  }
  return fieldNames_[type] = names;
}

std::vector<std::string> SceneCheck::EnumNames(const std::string& type, const std::string& field) {
  std::vector<std::string> names;
  if (const auto* entry = registry_.Find(type)) {
    // The collected fields refer to this temporary component, so it must live until the value
    // names have been copied out.
    auto component = entry->make();
    FieldCollector fields;
    entry->fields(*component, fields);
    if (const engine::FieldRef* f = fields.Find(field))
      if (auto* e = std::get_if<engine::EnumField>(&f->value))
        for (const engine::EnumEntry& value : e->names) names.emplace_back(value.name);
  }
  return names;
}

// Picks the candidate list by which pattern the message fits, the captured groups being the
// misspelt word and its context. In ": Mover: unknown field "sped"", group 1 selects Mover's
// fields and group 2 is the word to match. The patterns follow the builder's wording: if that
// changes, the error still appears but loses its suggestion.
std::string SceneCheck::Suggest(const std::string& message, const Built& built) {
  const Patterns& p = patterns_;
  std::smatch m;
  if (std::regex_search(message, m, p.type)) return DidYouMean(m[1].str(), componentNames_);
  if (std::regex_search(message, m, p.field)) return DidYouMean(m[2].str(), FieldNames(m[1].str()));
  if (std::regex_search(message, m, p.enumValue))
    return DidYouMean(m[3].str(), EnumNames(m[1].str(), m[2].str()));
  if (std::regex_search(message, m, p.templateName))
    return DidYouMean(m[1].str(), catalog_.templates);
  if (std::regex_search(message, m, p.objectField))
    return DidYouMean(m[1].str(), {std::begin(kObjectKeys), std::end(kObjectKeys)});
  if (std::regex_search(message, m, p.reference)) {
    // Paths from the scene's roots, and from each root down (a template's own references).
    std::vector<std::string> candidates = built.paths;
    // Only the first segment is cut, so "Room/Door/Handle" also offers "Door/Handle". Within this
    // loop p is a path and hides the patterns.
    for (const std::string& p : built.paths)
      if (auto slash = p.find('/'); slash != std::string::npos)
        candidates.push_back(p.substr(slash + 1));
    return DidYouMean(m[1].str(), candidates);
  }
  // A message that fits no pattern is reported just as the builder wrote it.
  return {};
}

}  // namespace contentcheck
