#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Only the declarations: the game sees this header, and the parser stays in the engine's sources.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class Log;
class World;
struct PendingRef;

/// A template's parsed description and the label its warnings name (its file).
struct TemplateDoc {
  std::shared_ptr<const nlohmann::json> doc;
  std::string label;
};
/// Finds a template by name ("Prefabs/Coconut"); an empty doc when there is none.
using TemplateLookup = std::function<TemplateDoc(std::string_view name)>;

/// Turns object descriptions into objects. Everything built stays inactive until Finish, which
/// first resolves every reference field (so they may point anywhere in what was built), then
/// switches the top objects to their own active flags: Awake runs with the fields in place.
///
/// Bad content never stops it: each problem is one warning naming the file and object path,
/// and the rest is built.
class SceneBuilder {
 public:
  SceneBuilder(World& world, const ComponentRegistry& registry, Log& log, std::string file,
               TemplateLookup templates = {});
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  /// One object description (plain or a template instance) under `parent` (nullptr: a root),
  /// in the scene's scope: its reference paths start at the scene's roots.
  Object* Build(const nlohmann::json& desc, Object* parent);
  /// A template by name, as its own scope: its reference paths start below its root.
  Object* BuildTemplate(std::string_view name, Object* parent);
  /// A full copy description (see ObjectWriter) in its own scope, whose "$node" references
  /// index the copy's objects and "$external" ones index `externals`.
  Object* BuildCopy(const nlohmann::json& desc, Object* parent, std::vector<RefTarget> externals);

  /// For loads spread over frames: queues one description as Build would (it must outlive the
  /// build), to be built by Run.
  void Queue(const nlohmann::json& desc, Object* parent);
  /// Builds what is queued until objectsBuilt() reaches `until`, even inside one description;
  /// true when nothing is left.
  bool Run(std::size_t until);
  bool busy() const { return !tasks_.empty(); }

  /// The most objects one builder makes (one scene, one copy): far above any real scene, far
  /// below a template made of copies of itself, which would otherwise grow without end.
  static constexpr std::size_t kMaxObjects = 50000;
  /// It went past kMaxObjects: one error said so, all it had built is destroyed, and it builds
  /// nothing more.
  bool refused() const { return refused_; }

  /// Resolves the references and activates what was built. Call once.
  void Finish();
  /// Only the first half of Finish: for checking a file without waking anything.
  void ResolveReferences();

  const std::vector<Object*>& tops() const { return tops_; }
  std::size_t objectsBuilt() const { return objectsBuilt_; }
  /// Warnings so far (the checker's count).
  int problems() const { return problems_; }

 private:
  struct Scope {
    std::vector<Object*> roots;
    bool relative = false;       // paths start below roots[0] rather than at the roots
    std::vector<Object*> nodes;  // every object of the scope, parents first (for copies)
    std::vector<RefTarget> externals;
  };
  struct Activation {
    Ref<Object> object;
    bool active;
  };

  // One description being built. The work is a stack rather than recursion, so a load can
  // stop after any object and go on in the next frame.
  struct Task {
    enum class Stage { Start, Children, End, InstanceRoot, InstanceChildren };
    const nlohmann::json* desc = nullptr;
    Ref<Object> parent;
    bool hasParent = false;
    std::string parentPath;
    std::size_t scope = 0;
    std::string file;
    int depth = 0;    // templates inside templates
    int nesting = 0;  // levels of children
    bool top = false;
    std::size_t rootOf = kNoScope;  // the scope whose roots the result joins
    Stage stage = Stage::Start;
    Ref<Object> object;
    std::string path;
    std::size_t inner = 0;                       // an instance's own scope
    std::size_t next = 0;                        // the next child
    std::shared_ptr<const nlohmann::json> keep;  // the template being built
  };
  static constexpr std::size_t kNoScope = static_cast<std::size_t>(-1);

  void Push(Task task);
  void Enqueue(const nlohmann::json& desc, Object* parent, std::size_t scope);
  Object* RunAll();
  void Step();
  void Start();
  void StartInstance();
  void EndInstanceRoot();
  bool PushNextChild(std::size_t scope, int depth);
  void End();
  void Complete(Object* result);
  void Refuse();
  void ApplyObjectProps(Object& object, const nlohmann::json& desc, const std::string& path,
                        const std::string& file);
  void AddComponents(Object& object, const nlohmann::json& list, const std::string& path,
                     std::size_t scope, const std::string& file);
  void ApplyOverrides(Object& root, const nlohmann::json& overrides, const std::string& path,
                      std::size_t scope, const std::string& file);
  void ReadComponent(Component& component, const ComponentRegistry::Entry& entry,
                     const nlohmann::json& desc, const std::string& where, std::size_t scope,
                     std::initializer_list<const char*> ignored);
  void Resolve(const PendingRef& ref);
  Object* FindPath(const Scope& scope, std::string_view path) const;
  std::size_t NewScope(bool relative);
  void Warn(const std::string& message);

  World& world_;
  const ComponentRegistry& registry_;
  Log& log_;
  std::string file_;
  TemplateLookup templates_;
  std::deque<Scope> scopes_;
  std::vector<PendingRef> refs_;
  std::vector<Activation> activations_;
  std::vector<Object*> tops_;
  std::size_t objectsBuilt_ = 0;
  std::vector<Task> tasks_;
  Object* last_ = nullptr;  // what the last finished top description made
  int problems_ = 0;
  bool warnedDepth_ = false;
  bool warnedNesting_ = false;
  bool refused_ = false;
  bool finished_ = false;
};

}  // namespace engine
