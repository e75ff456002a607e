#include "engine/scene/Scenes.h"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonFields.h"
#include "engine/scene/JsonParse.h"
#include "engine/scene/ObjectWriter.h"

namespace engine {

using nlohmann::json;

std::optional<json> ParseContentJson(std::string_view text, const std::string& label, Log& log) {
  std::string why;
  auto parsed = ParseJson(text, &why);
  if (!parsed) log.Error(label + ": " + why);
  return parsed;
}

TemplateDoc ParseTemplateDoc(std::string_view text, const std::string& label, Log& log) {
  auto parsed = ParseContentJson(text, label, log);
  if (!parsed) return {nullptr, label};
  return {std::make_shared<const json>(std::move(*parsed)), label};
}

const std::string& SceneLoad::name() const {
  static const std::string kNone;
  return state_ ? state_->name : kNone;
}

struct Scenes::AsyncJob {
  std::shared_ptr<SceneLoad::State> state;
  int stage = 0;  // 0: read and parse, 1: build, 2: built, preparing and waiting for activation
  std::string label;
  json doc;
  std::unique_ptr<SceneBuilder> builder;
  Ref<Object> holder;
  std::size_t next = 0;
  std::size_t total = 0;
  PrepareProgress prepared;
  bool ready = false;  // every preparer done
};

Scenes::Scenes(Runtime& runtime, const ComponentRegistry& registry)
    : runtime_(runtime), registry_(registry) {
  system_ = runtime_.AddSystem(Phase::SceneSwitch, [this] { Tick(); });
}

Scenes::~Scenes() { runtime_.RemoveSystem(system_); }

bool Scenes::Exists(std::string_view name) const { return scenes_ && scenes_(name).has_value(); }

std::optional<json> Scenes::ReadScene(std::string_view name, std::string& label) {
  std::optional<SceneText> text = scenes_ ? scenes_(name) : std::nullopt;
  if (!text) {
    runtime_.log.Error("Scene \"" + std::string(name) + "\" not found");
    return std::nullopt;
  }
  label = text->label;
  auto doc = ParseContentJson(text->text, label, runtime_.log);
  if (!doc) return std::nullopt;
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
    runtime_.log.Error(label + ": a scene file is an object with an \"objects\" list");
    return std::nullopt;
  }
  return doc;
}

void Scenes::Load(std::string_view name) {
  runtime_.trace.SceneRequested(name);
  requests_.emplace_back(name);
}

bool Scenes::LoadNow(std::string_view name) {
  runtime_.trace.SceneRequested(name);
  return SwitchNow(name);
}

bool Scenes::SwitchNow(std::string_view name) {
  std::string label;
  auto doc = ReadScene(name, label);
  if (!doc) return false;
  // Built before the old scene goes (asleep until Finish), so a refused file leaves it in place.
  World& world = runtime_.world();
  SceneBuilder builder(world, registry_, runtime_.log, label, templates_);
  for (auto& desc : (*doc)["objects"]) builder.Build(desc, nullptr);
  if (builder.refused()) return false;
  const std::unordered_set<const Object*> fresh(builder.tops().begin(), builder.tops().end());
  std::vector<Ref<Object>> doomed;
  for (auto& root : world.roots())
    if (!fresh.contains(root.get()) && !world.IsSurvivor(*root)) doomed.emplace_back(root.get());
  for (auto& o : doomed)
    if (Object* p = o.get()) world.DestroyImmediate(p);
  // After the old scene has gone: nothing is drawn in between, so what it held can be freed
  // before the new scene's pictures and sounds are made.
  // A preparer that never says it is done must not hang the switch.
  constexpr int kMaxPrepareRounds = 100000;
  PrepareProgress prepared;
  int rounds = 0;
  while (!Prepare(std::string(name), builder.tops(), prepared, true))
    if (++rounds == kMaxPrepareRounds) {
      runtime_.log.Error("Scene \"" + std::string(name) +
                         "\": its preparation did not finish; it is shown as it is");
      break;
    }
  active_ = std::string(name);
  builder.Finish();
  Announce(active_);
  return true;
}

SceneLoad Scenes::LoadAsync(std::string_view name) {
  runtime_.trace.SceneRequested(name);
  auto job = std::make_unique<AsyncJob>();
  job->state = std::make_shared<SceneLoad::State>();
  job->state->name = std::string(name);
  SceneLoad handle(job->state);
  jobs_.push_back(std::move(job));
  return handle;
}

void Scenes::Tick() {
  // Whole-frame switches asked this frame win over loads still in progress.
  auto requests = std::move(requests_);
  requests_.clear();
  for (auto& name : requests) SwitchNow(name);
  if (jobs_.empty()) return;
  // One load at a time, in the order asked.
  AsyncJob& job = *jobs_.front();
  StepAsync(job);
  if (job.state->done) jobs_.erase(jobs_.begin());
}

void Scenes::Fail(AsyncJob& job, const std::string& message) {
  if (!message.empty()) runtime_.log.Error(message);
  if (Object* h = job.holder.get()) runtime_.world().DestroyImmediate(h);
  job.state->failed = true;
  job.state->done = true;
  job.state->progress = 1;
}

void Scenes::StepAsync(AsyncJob& job) {
  SceneLoad::State& s = *job.state;
  if (job.stage == 0) {
    auto doc = ReadScene(s.name, job.label);
    if (!doc) return Fail(job, "");
    job.doc = std::move(*doc);
    job.total = job.doc["objects"].size();
    // Built out of sight: an inactive holder keeps the new objects asleep and unfindable.
    Object* holder = runtime_.world().CreateObject("(loading " + s.name + ")");
    holder->SetActive(false);
    job.holder = Ref<Object>(holder);
    job.builder = std::make_unique<SceneBuilder>(runtime_.world(), registry_, runtime_.log,
                                                 job.label, templates_);
    job.stage = 1;
    s.progress = 0.1f;
    return;
  }
  if (job.stage == 1) {
    Object* holder = job.holder.get();
    if (!holder)
      return Fail(job, "Scene \"" + s.name + "\": load interrupted (its objects were destroyed)");
    SceneBuilder& builder = *job.builder;
    const std::size_t budgetEnd = builder.objectsBuilt() + objectsPerFrame_;
    auto& objects = job.doc["objects"];
    // The budget holds inside one big object too: its build goes on in the next frame.
    while (!builder.refused() && builder.objectsBuilt() < budgetEnd) {
      if (!builder.busy()) {
        if (job.next >= job.total) break;
        builder.Queue(objects[job.next++], holder);
      }
      builder.Run(budgetEnd);
    }
    if (builder.refused()) return Fail(job, "");  // it has said why
    // An object still being built is not done yet.
    const std::size_t done = job.next - (builder.busy() ? 1 : 0);
    s.progress = 0.1f + 0.8f * static_cast<float>(done) /
                            static_cast<float>(std::max<std::size_t>(job.total, 1));
    if (job.next < job.total || builder.busy()) return;
    job.stage = 2;
    s.progress = 0.9f;
  }
  if (job.stage != 2) return;
  if (!job.holder.get())
    return Fail(job, "Scene \"" + s.name + "\": load interrupted (its objects were destroyed)");
  // Preparation goes on while the scene waits for its activation, a slice a frame.
  if (!job.ready) job.ready = Prepare(s.name, job.builder->tops(), job.prepared, false);
  if (job.ready && s.allowSceneActivation) Activate(job);
}

bool Scenes::Prepare(const std::string& scene, const std::vector<Object*>& tops,
                     PrepareProgress& progress, bool wholeFrame) {
  auto preparers = preparers_;  // a preparer may add or remove preparers
  bool all = true;
  auto has = [](const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  for (auto& [id, preparer] : preparers) {
    if (has(progress.done, id)) continue;
    const bool first = !has(progress.started, id);
    if (first) progress.started.push_back(id);
    bool finished = true;  // one that throws has done what it could
    try {
      finished = preparer(Preparation{scene, tops, first, wholeFrame});
    } catch (const std::exception& e) {
      runtime_.log.Exception(std::string("scene preparer: ") + e.what());
    } catch (...) {
      runtime_.log.Exception("scene preparer: unknown exception");
    }
    if (finished)
      progress.done.push_back(id);
    else
      all = false;
  }
  return all;
}

std::uint32_t Scenes::AddPreparer(Preparer preparer) {
  preparers_.emplace_back(nextHandler_, std::move(preparer));
  return nextHandler_++;
}

void Scenes::RemovePreparer(std::uint32_t id) {
  std::erase_if(preparers_, [id](auto& p) { return p.first == id; });
}

void Scenes::Activate(AsyncJob& job) {
  World& world = runtime_.world();
  Object* holder = job.holder.get();
  if (!holder)
    return Fail(job,
                "Scene \"" + job.state->name + "\": load interrupted (its objects were destroyed)");
  std::vector<Ref<Object>> doomed;
  for (auto& root : world.roots())
    if (root.get() != holder && !world.IsSurvivor(*root)) doomed.emplace_back(root.get());
  for (auto& o : doomed)
    if (Object* p = o.get()) world.DestroyImmediate(p);
  for (Object* top : job.builder->tops()) top->transform().SetParent(nullptr, false);
  world.DestroyImmediate(holder);
  active_ = job.state->name;
  job.builder->Finish();
  job.state->progress = 1;
  job.state->done = true;
  Announce(active_);
}

void Scenes::Announce(const std::string& name) {
  runtime_.trace.SceneLoaded(name);
  auto handlers = handlers_;  // a handler may add or remove handlers
  for (auto& [id, handler] : handlers) {
    try {
      handler(name);
    } catch (const std::exception& e) {
      runtime_.log.Exception(std::string("scene loaded handler: ") + e.what());
    } catch (...) {
      runtime_.log.Exception("scene loaded handler: unknown exception");
    }
  }
}

std::uint32_t Scenes::OnLoaded(LoadedHandler handler) {
  handlers_.emplace_back(nextHandler_, std::move(handler));
  return nextHandler_++;
}

void Scenes::RemoveOnLoaded(std::uint32_t id) {
  std::erase_if(handlers_, [id](auto& h) { return h.first == id; });
}

Object* Scenes::Copy(const std::function<Object*(SceneBuilder&)>& build,
                     std::optional<Vec3> position, const std::string& label) {
  SceneBuilder builder(runtime_.world(), registry_, runtime_.log, label, templates_);
  Object* o = build(builder);
  // Copies are told apart from their original the way the game expects: "Coconut(Clone)".
  if (o) o->SetName(o->name() + "(Clone)");
  if (o && position) o->transform().SetPosition(*position);
  builder.Finish();
  return o;
}

Object* Scenes::Instantiate(std::string_view templateName, Object* parent,
                            std::optional<Vec3> position) {
  return Copy([&](SceneBuilder& b) { return b.BuildTemplate(templateName, parent); }, position,
              "Instantiate(\"" + std::string(templateName) + "\")");
}

Object* Scenes::Instantiate(const Object& original, Object* parent, std::optional<Vec3> position) {
  std::vector<RefTarget> externals;
  ObjectWriter writer(registry_, &runtime_.log);
  json desc = writer.WriteCopy(original, externals);
  // As stored: a copy of an active object comes out active even under an inactive parent.
  return Copy([&](SceneBuilder& b) { return b.BuildCopy(desc, parent, std::move(externals)); },
              position, "Instantiate(" + PathOf(original) + ")");
}

json Scenes::WriteScene() const {
  std::vector<Object*> roots;
  for (auto& root : runtime_.world().roots())
    if (!runtime_.world().IsSurvivor(*root)) roots.push_back(root.get());
  ObjectWriter writer(registry_, &runtime_.log);
  return writer.WriteScene(active_, roots);
}

int Scenes::Check(std::string_view name) { return Check(name, {}); }

int Scenes::Check(std::string_view name, const CheckInspector& inspect) {
  std::string label;
  auto doc = ReadScene(name, label);
  if (!doc) return -1;
  // A scratch world: the components are made and filled, references resolved, and nothing
  // is ever woken. Warnings go to this runtime's log, as a load's would.
  Runtime scratch;
  SceneBuilder builder(scratch.world(), registry_, runtime_.log, label, templates_);
  for (auto& desc : (*doc)["objects"]) builder.Build(desc, nullptr);
  builder.ResolveReferences();
  if (inspect) inspect(builder);
  if (builder.refused()) return -1;
  const int problems = builder.problems();
  return problems;
}

}  // namespace engine
