/*
 * Builds objects from JSON descriptions with an explicit stack of tasks: a step works on the top
 * task, which creates its object, pushes one child or hands its result down, so a build can pause
 * between steps. A template instance waits on the stack while the template's root is built above
 * it, then applies its own values on top. Reference fields are not set while building: they
 * collect in `refs_` with the index of their scope, which holds the objects their paths or numbers
 * are looked up among. Finish has to come last, because it sets those references and only then
 * wakes the tops.
 */
#include "engine/scene/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/scene/JsonFields.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

using nlohmann::json;

namespace {

// Nested templates deeper than this are taken for a loop (a template using itself).
constexpr int kMaxTemplateDepth = 16;
// Hierarchies deeper than this are not content but a broken or hostile file.
constexpr int kMaxNesting = 128;

// Joined paths serve the warnings only; references are looked up by FindPath. An empty parent adds
// no slash: "" and "Tree" give "Tree", then "Tree" and "Leaf" give "Tree/Leaf".
std::string Join(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// All elements are checked before `out` is written, so a refused value leaves it untouched. The
// missing z depends on the use: a scale of [2, 3] becomes (2, 3, 1), while a position of [2, 3]
// becomes (2, 3, 0).
bool ReadVec3(const json& v, Vec3& out, float defaultZ) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
  for (auto& e : v)
    if (!e.is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : defaultZ};
  return true;
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, const ComponentRegistry& registry, Log& log,
                           std::string file, TemplateLookup templates)
    : world_(world),
      registry_(registry),
      log_(log),
      file_(std::move(file)),
      templates_(std::move(templates)) {
  scopes_.emplace_back();  // 0: the scene's own scope
}

// Defined here because the header only declares PendingRef, and destroying the `refs_` vector
// needs the complete type.
SceneBuilder::~SceneBuilder() = default;

// Counts and logs together. The depth cutoffs in Start and StartInstance raise `problems_` by hand
// instead, since they count each case but log only the first.
void SceneBuilder::Warn(const std::string& message) {
  ++problems_;
  log_.Warning(message);
}

// Scopes are known by index and are not removed while the builder lives, so an index kept in a
// task or a pending reference still fits when Finish resolves it.
std::size_t SceneBuilder::NewScope(bool relative) {
  scopes_.emplace_back();
  scopes_.back().relative = relative;
  return scopes_.size() - 1;
}

// May reallocate `tasks_`: a Task reference taken before this call must not be used after it.
void SceneBuilder::Push(Task task) { tasks_.push_back(std::move(task)); }

void SceneBuilder::Enqueue(const json& desc, Object* parent, std::size_t scope) {
  if (refused_) return;
  Task t;
  t.desc = &desc;
  t.parent = Ref<Object>(parent);
  // Kept apart from the Ref, which goes null when the parent is destroyed. Without it Start could
  // not tell a lost parent from a request for a root object, and would build the orphan at the top
  // of the world.
  t.hasParent = parent != nullptr;
  t.scope = scope;
  t.file = file_;
  t.top = true;
  t.rootOf = scope;
  Push(std::move(t));
}

// The tasks are a stack, so a description queued while another is unfinished is built before the
// rest of that one. To keep the order of a list, queue the next only once busy() is false.
void SceneBuilder::Queue(const json& desc, Object* parent) { Enqueue(desc, parent, 0); }

// `until` is compared with the builder's running total, not with a count for this call: with 120
// objects built and a budget of 50, pass 170. The loop stops right after the step that makes the
// 170th, whose children wait for the next call. A refusal empties the stack too and so also
// returns true; check refused() as well.
bool SceneBuilder::Run(std::size_t until) {
  while (!tasks_.empty() && !refused_ && objectsBuilt_ < until) Step();
  return tasks_.empty();
}

Object* SceneBuilder::RunAll() {
  // Cleared first so that a run that builds nothing does not return the object of an earlier one.
  last_ = nullptr;
  Run(static_cast<std::size_t>(-1));
  return refused_ ? nullptr : last_;
}

Object* SceneBuilder::Build(const json& desc, Object* parent) {
  Enqueue(desc, parent, 0);
  return RunAll();
}

// The local `desc` is only pointed to by the task, which is fine because RunAll empties the stack
// before this returns. Enqueue pushes nothing once the builder has refused, hence the check before
// back().
Object* SceneBuilder::BuildTemplate(std::string_view name, Object* parent) {
  const json desc = {{"template", std::string(name)}};
  Enqueue(desc, parent, 0);
  // Not a root of the scene's scope: it is a copy, not part of the file.
  if (!tasks_.empty()) tasks_.back().rootOf = kNoScope;
  return RunAll();
}

Object* SceneBuilder::BuildCopy(const json& desc, Object* parent,
                                std::vector<RefTarget> externals) {
  const std::size_t scope = NewScope(true);
  scopes_[scope].externals = std::move(externals);
  Enqueue(desc, parent, scope);
  return RunAll();
}

// One call does one small piece of work. A task stays in its Children stage while it has children
// left and is looked at again each time one of them completes.
void SceneBuilder::Step() {
  switch (tasks_.back().stage) {
    case Task::Stage::Start: return Start();
    case Task::Stage::Children:
      if (PushNextChild(tasks_.back().scope, tasks_.back().depth)) return;
      tasks_.back().stage = Task::Stage::End;
      return;
    case Task::Stage::End: return End();
    case Task::Stage::InstanceRoot: return EndInstanceRoot();
    // Children written beside "template" belong to the file that uses the template, so they get
    // the task's own scope and depth, not the instance's inner ones.
    case Task::Stage::InstanceChildren:
      if (!PushNextChild(tasks_.back().scope, tasks_.back().depth))
        Complete(tasks_.back().object.get());
      return;
  }
}

void SceneBuilder::Start() {
  Task& t = tasks_.back();
  const json& desc = *t.desc;
  if (!desc.is_object()) {
    Warn(t.file + ": " + (t.parentPath.empty() ? std::string("top level") : t.parentPath) +
         ": an object description must be a JSON object, got " + desc.type_name());
    return Complete(nullptr);
  }
  // A top description is level 0, so levels 0 to 127 are built and a child at level 128 is dropped
  // with everything below it.
  if (t.nesting >= kMaxNesting) {
    // Said once: a wide tree cut off at this depth would otherwise say it once per branch.
    ++problems_;
    if (!warnedNesting_)
      log_.Warning(t.file + ": " + t.parentPath + ": objects nested deeper than " +
                   std::to_string(kMaxNesting) + " levels are left out");
    warnedNesting_ = true;
    return Complete(nullptr);
  }
  // An instance creates no object itself. The template's root comes back through Start as its own
  // task and meets the parent and object-count checks there.
  if (desc.contains("template")) return StartInstance();
  Object* parent = t.parent.get();
  if (t.hasParent && !parent) return Complete(nullptr);  // destroyed while the load waited
  // Checked before creating, so exactly kMaxObjects can exist and the next one refuses the build.
  // Refuse clears the stack, so `t` is dead afterwards.
  if (objectsBuilt_ >= kMaxObjects) return Refuse();

  std::string name = "Object";
  if (auto it = desc.find("name"); it != desc.end()) {
    if (it->is_string())
      name = it->get<std::string>();
    else
      Warn(t.file + ": " + Join(t.parentPath, name) + ": \"name\" must be a string");
  }
  t.path = Join(t.parentPath, name);
  Object* object = world_.CreateObject(name, parent);
  t.object = Ref<Object>(object);
  ++objectsBuilt_;
  // Nothing below wakes up until Finish: the whole copy is in place before any Awake.
  if (t.top) {
    // Must come before any component is added. Only tops are switched off, as the other objects
    // built hang below one. The record starts as true and has to exist before ApplyObjectProps,
    // which may change it.
    object->SetActive(false);
    activations_.push_back({Ref<Object>(object), true});
    tops_.push_back(object);
  }
  // Objects are numbered depth first, parent first: A with children B and D, where B has a child
  // C, gives A 0, B 1, C 2, D 3. The "$node" references of a copy index this list.
  scopes_[t.scope].nodes.push_back(object);
  ApplyObjectProps(*object, desc, t.path, t.file);
  if (auto it = desc.find("components"); it != desc.end())
    AddComponents(*object, *it, t.path, t.scope, t.file);
  if (auto it = desc.find("children"); it != desc.end() && !it->is_array())
    Warn(t.file + ": " + t.path + ": \"children\" must be a list");
  t.stage = Task::Stage::Children;
}

// False means there is nothing more to push: the list is used up, missing or not a list, or the
// object was destroyed between frames. The caller then moves to its next stage.
bool SceneBuilder::PushNextChild(std::size_t scope, int depth) {
  Task& t = tasks_.back();
  Object* object = t.object.get();
  auto it = t.desc->find("children");
  if (!object || it == t.desc->end() || !it->is_array() || t.next >= it->size()) return false;
  Task child;
  // Points into the parent's JSON, which must stay alive and unchanged until the child completes.
  // `next` moves on before Push, since Push may relocate `t`.
  child.desc = &(*it)[t.next++];
  child.parent = Ref<Object>(object);
  child.hasParent = true;
  child.parentPath = t.path;
  child.scope = scope;
  child.file = t.file;
  child.depth = depth;
  child.nesting = t.nesting + 1;
  Push(std::move(child));
  return true;
}

// Reached by plain descriptions only, after their children; an instance completes straight from
// its InstanceChildren stage.
void SceneBuilder::End() {
  const Task& t = tasks_.back();
  for (auto& [key, value] : t.desc->items()) {
    static constexpr const char* kKnown[] = {"name",     "tag",      "layer", "active",
                                             "position", "rotation", "scale", "components",
                                             "children", "override"};
    bool known = false;
    for (const char* k : kKnown) known = known || key == k;
    if (!known) Warn(t.file + ": " + t.path + ": unknown object field \"" + key + "\"");
    (void)value;
  }
  Complete(t.object.get());
}

void SceneBuilder::StartInstance() {
  Task& t = tasks_.back();
  const json& nameValue = (*t.desc)["template"];
  const std::string where =
      t.file + ": " + (t.parentPath.empty() ? std::string("top level") : t.parentPath);
  if (!nameValue.is_string()) {
    Warn(where + ": \"template\" must be a name");
    return Complete(nullptr);
  }
  const std::string templateName = nameValue.get<std::string>();
  // A top description has depth 0 and each template root is one deeper, so depths 0 to 15 expand
  // and 16 stops. That ends a template that contains itself.
  if (t.depth >= kMaxTemplateDepth) {
    // Said once: a template using itself twice would otherwise say it at every leaf.
    ++problems_;
    if (!warnedDepth_)
      log_.Warning(where + ": templates nested too deeply at \"" + templateName +
                   "\" (a template using itself?)");
    warnedDepth_ = true;
    return Complete(nullptr);
  }
  // Calling an empty std::function would throw, so without a lookup every name counts as not
  // found.
  TemplateDoc tmpl = templates_ ? templates_(templateName) : TemplateDoc{};
  if (!tmpl.doc) {
    Warn(where + ": no template named \"" + templateName + "\"");
    return Complete(nullptr);
  }
  // The template's own references resolve inside the instance.
  t.inner = NewScope(true);
  // The task shares ownership of the document because `root.desc` points into it. The instance
  // leaves the stack after its root, so the document outlives that use even if the build pauses
  // for frames.
  t.keep = tmpl.doc;
  t.stage = Task::Stage::InstanceRoot;
  // Takes over `top`, so the real object is the one put to sleep and recorded. It is given no
  // `rootOf`: the result joins the outer scope once, when the instance itself completes.
  Task root;
  root.desc = t.keep.get();
  root.parent = t.parent;
  root.hasParent = t.hasParent;
  root.parentPath = t.parentPath;
  root.scope = t.inner;
  root.file = tmpl.label;
  root.depth = t.depth + 1;
  root.nesting = t.nesting;
  root.top = t.top;
  Push(std::move(root));
}

// Runs when the template is fully built, so the instance's values win and overrides can reach the
// template's children. Components and children the instance adds come after the overrides and are
// not reached by them. References written here resolve in the outer scope, `t.scope`, not inside
// the template.
void SceneBuilder::EndInstanceRoot() {
  Task& t = tasks_.back();
  Object* root = t.object.get();
  if (!root) return Complete(nullptr);
  scopes_[t.inner].roots.push_back(root);
  const json& desc = *t.desc;
  t.path = Join(t.parentPath, desc.contains("name") && desc["name"].is_string()
                                  ? desc["name"].get<std::string>()
                                  : root->name());
  ApplyObjectProps(*root, desc, t.path, t.file);
  if (auto it = desc.find("override"); it != desc.end())
    ApplyOverrides(*root, *it, t.path, t.scope, t.file);
  if (auto it = desc.find("components"); it != desc.end())
    AddComponents(*root, *it, t.path, t.scope, t.file);
  if (auto it = desc.find("children"); it != desc.end() && !it->is_array())
    Warn(t.file + ": " + t.path + ": \"children\" must be a list");
  t.stage = Task::Stage::InstanceChildren;
}

// Pops the top task, so callers must return at once without touching their Task reference. A
// waiting instance receives the result, null included, as its root. A plain parent needs nothing,
// because the child was attached when it was created.
void SceneBuilder::Complete(Object* result) {
  const std::size_t rootOf = tasks_.back().rootOf;
  tasks_.pop_back();
  if (rootOf != kNoScope && result) scopes_[rootOf].roots.push_back(result);
  if (tasks_.empty())
    last_ = result;
  else if (tasks_.back().stage == Task::Stage::InstanceRoot)
    tasks_.back().object = Ref<Object>(result);
}

// Destroys what was built through the tops, whose Refs are null if one has already gone. The raw
// pointers in `tops_`, `roots` and `nodes` are dropped as well, so a later Finish has nothing to
// resolve or wake.
void SceneBuilder::Refuse() {
  refused_ = true;
  ++problems_;
  // A reference into the top task: the message has to be logged before `tasks_` is cleared.
  const std::string& at = tasks_.back().file;
  log_.Error(file_ + ": more than " + std::to_string(kMaxObjects) + " objects" +
             (at == file_ ? std::string() : ", the last from " + at) +
             " (a template made of copies of itself?); none of it is built");
  tasks_.clear();
  // The references point into what is about to go; nothing of it may wake or be written to.
  refs_.clear();
  for (auto& a : activations_)
    if (Object* o = a.object.get()) world_.DestroyImmediate(o);
  activations_.clear();
  tops_.clear();
  for (auto& scope : scopes_) {
    scope.roots.clear();
    scope.nodes.clear();
  }
}

// Runs twice for an instance's root, first with the template's description, then with the
// instance's. A field that is absent or of the wrong type leaves the earlier value in place.
void SceneBuilder::ApplyObjectProps(Object& object, const json& desc, const std::string& path,
                                    const std::string& file) {
  auto bad = [&](const char* field, const char* expected) {
    Warn(file + ": " + path + ": \"" + field + "\" expects " + expected);
  };
  if (auto it = desc.find("name"); it != desc.end() && it->is_string())
    object.SetName(it->get<std::string>());
  if (auto it = desc.find("tag"); it != desc.end()) {
    if (it->is_string())
      object.SetTag(it->get<std::string>());
    else
      bad("tag", "a string");
  }
  if (auto it = desc.find("layer"); it != desc.end()) {
    // An integer must be written as one: 3 passes, while 3.0 is a float to the parser and gets the
    // warning.
    if (it->is_number_integer())
      object.SetLayer(it->get<int>());
    else
      bad("layer", "an integer");
  }
  Transform& t = object.transform();
  if (auto it = desc.find("position"); it != desc.end()) {
    Vec3 p;
    if (ReadVec3(*it, p, 0))
      t.SetLocalPosition(p);
    else
      bad("position", "[x, y] or [x, y, z]");
  }
  if (auto it = desc.find("rotation"); it != desc.end()) {
    if (it->is_number())
      t.SetLocalRotation(it->get<float>());
    else
      bad("rotation", "a number of degrees");
  }
  if (auto it = desc.find("scale"); it != desc.end()) {
    Vec3 s;
    if (ReadVec3(*it, s, 1))
      t.SetLocalScale(s);
    else
      bad("scale", "[x, y] or [x, y, z]");
  }
  if (auto it = desc.find("active"); it != desc.end()) {
    if (!it->is_boolean()) {
      bad("active", "a boolean");
    } else {
      // If a template's root says false and the top instance using it says true, the second call
      // overwrites the same record and the object wakes in Finish.
      const bool active = it->get<bool>();
      // A top object's flag waits for Finish; it is always the latest one recorded.
      if (!activations_.empty() && activations_.back().object.get() == &object)
        activations_.back().active = active;
      else
        object.SetActive(active);
    }
  }
}

void SceneBuilder::AddComponents(Object& object, const json& list, const std::string& path,
                                 std::size_t scope, const std::string& file) {
  if (!list.is_array()) {
    Warn(file + ": " + path + ": \"components\" must be a list");
    return;
  }
  for (auto& desc : list) {
    if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
      Warn(file + ": " + path + ": a component needs a \"type\" name");
      continue;
    }
    const std::string type = desc["type"].get<std::string>();
    const ComponentRegistry::Entry* entry = registry_.Find(type);
    if (!entry) {
      Warn(file + ": " + path + ": unknown component type \"" + type + "\"");
      continue;
    }
    Component* c = registry_.AddTo(object, *entry);
    // "type" and "enabled" are handled in this method, so they are passed as keys not to be
    // reported as unknown.
    ReadComponent(*c, *entry, desc, file + ": " + path + ": " + type, scope, {"type", "enabled"});
    if (auto it = desc.find("enabled"); it != desc.end()) {
      auto* b = dynamic_cast<Behaviour*>(c);
      if (!it->is_boolean())
        Warn(file + ": " + path + ": " + type + ".enabled expects a boolean");
      else if (b)
        b->SetEnabled(it->get<bool>());
    }
  }
}

void SceneBuilder::ApplyOverrides(Object& root, const json& overrides, const std::string& path,
                                  std::size_t scope, const std::string& file) {
  if (!overrides.is_object()) {
    Warn(file + ": " + path + ": \"override\" must be an object of component types");
    return;
  }
  for (auto& [key, fields] : overrides.items()) {
    // "Type" is a component on the instance's root, "Child/Path:Type" one further down.
    Object* target = &root;
    std::string type = key;
    std::string targetPath = path;
    // Split at the last colon, so a child's name may contain one: "Trunk/A:B:Sprite" means
    // component Sprite on child "Trunk/A:B".
    if (auto colon = key.rfind(':'); colon != std::string::npos) {
      const std::string childPath = key.substr(0, colon);
      type = key.substr(colon + 1);
      Transform* child = root.transform().Find(childPath);
      if (!child) {
        Warn(file + ": " + path + ": override for missing child \"" + childPath + "\"");
        continue;
      }
      target = &child->object();
      targetPath = Join(path, childPath);
    }
    const ComponentRegistry::Entry* entry = registry_.Find(type);
    if (!entry) {
      Warn(file + ": " + targetPath + ": unknown component type \"" + type + "\" in override");
      continue;
    }
    Component* found = nullptr;
    // The first component of the type is taken; a second one of the same type on that object
    // cannot be addressed.
    for (auto& c : target->components())
      if (registry_.FindFor(*c) == entry) {
        found = c.get();
        break;
      }
    if (!found) {
      Warn(file + ": " + targetPath + ": override for a " + type + " the object does not have");
      continue;
    }
    ReadComponent(*found, *entry, fields, file + ": " + targetPath + ": " + type, scope,
                  {"enabled"});
    // When `fields` is not an object, ReadComponent has already warned; find() then returns end()
    // and nothing is switched.
    if (auto it = fields.find("enabled");
        fields.is_object() && it != fields.end() && it->is_boolean())
      if (auto* b = dynamic_cast<Behaviour*>(found)) b->SetEnabled(it->get<bool>());
  }
}

void SceneBuilder::ReadComponent(Component& component, const ComponentRegistry::Entry& entry,
                                 const json& desc, const std::string& where, std::size_t scope,
                                 std::initializer_list<const char*> ignored) {
  if (!desc.is_object()) {
    Warn(where + ": fields must be an object");
    return;
  }
  // The reader reports into this builder's log and problem count, and leaves reference fields in
  // `refs_` marked with `scope`, since their targets may not be built yet.
  FieldReadContext context{&log_, &refs_, scope, &problems_};
  JsonFieldReader reader(desc, context, where);
  // An exception costs only the rest of this component's fields: it becomes one warning and the
  // build goes on.
  try {
    entry.fields(component, reader);
  } catch (const std::exception& e) {
    Warn(where + ": " + e.what());
  }
  reader.WarnUnknown(ignored);
}

// In a relative scope the path starts below the root, and "" or "." is the root itself. Otherwise
// the first segment names a root. Roots may share a name: for "Tree/Leaf", if the first "Tree" has
// no Leaf, the next "Tree" is tried.
Object* SceneBuilder::FindPath(const Scope& scope, std::string_view path) const {
  if (scope.roots.empty()) return nullptr;
  if (scope.relative) {
    if (path.empty() || path == ".") return scope.roots[0];
    Transform* t = scope.roots[0]->transform().Find(path);
    return t ? &t->object() : nullptr;
  }
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Object* root : scope.roots) {
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->object();
  }
  return nullptr;
}

// Handles the three written forms in turn: "ref" with a path, then "$node" and "$external" with an
// index, as copies use. A value of any other shape falls through to the last warning.
void SceneBuilder::Resolve(const PendingRef& ref) {
  const Scope& scope = scopes_[ref.scope];
  const json& v = ref.value;
  const RefField& f = ref.field;
  if (auto it = v.find("ref"); it != v.end() && it->is_string()) {
    const std::string path = it->get<std::string>();
    Object* o = FindPath(scope, path);
    if (!o) return Warn(ref.where + ": reference \"" + path + "\" does not resolve");
    if (!f.setObject(f.target, o))
      Warn(ref.where + ": \"" + path + "\" has no component of the referenced type");
    return;
  }
  if (auto it = v.find("$node"); it != v.end() && it->is_number_unsigned()) {
    const auto node = it->get<std::size_t>();
    if (node >= scope.nodes.size()) return Warn(ref.where + ": copied reference out of range");
    Object* o = scope.nodes[node];
    RefTarget to{o, nullptr};
    if (auto c = v.find("$component"); c != v.end() && c->is_number_unsigned()) {
      // An index into the target's components in the order they were added. If it is out of range,
      // `to.component` stays null and only the object is offered.
      const auto index = c->get<std::size_t>();
      if (index < o->components().size()) to.component = o->components()[index].get();
    }
    if (!f.setDirect(f.target, to)) f.setObject(f.target, o);
    return;
  }
  if (auto it = v.find("$external"); it != v.end() && it->is_number_unsigned()) {
    const auto index = it->get<std::size_t>();
    if (index < scope.externals.size()) f.setDirect(f.target, scope.externals[index]);
    return;
  }
  Warn(ref.where + ": a reference is written {\"ref\": \"path\"}");
}

void SceneBuilder::ResolveReferences() {
  // Moved out first, so each reference is resolved once and a second call finds an empty list.
  auto refs = std::move(refs_);
  refs_.clear();
  for (auto& ref : refs) Resolve(ref);
}

void SceneBuilder::Finish() {
  if (finished_) return;
  // Set before the work, so a call to Finish made from code that wakes below returns at once.
  finished_ = true;
  ResolveReferences();
  // Waking one top can run code that destroys another, so each is looked up through its Ref just
  // before it is switched.
  for (auto& a : activations_)
    if (Object* o = a.object.get()) o->SetActive(a.active);
}

}  // namespace engine
