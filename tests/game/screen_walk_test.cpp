// The screen-graph walk: from the start of the chain, every screen the game shows is tapped
// everywhere a finger can act (every UI or world object that listens for touches, where a touch
// at its centre reaches it), breadth first, up to a bound, for each edition with the kid lock
// on and off. Every link that leaves the game is recorded with the taps that led to it.
//
// With the kid lock on, each one must have been opened from the parental gate (the consent
// dialog's policy link is the one exception, so the policy can be read before agreeing); with
// it off, the links the screens carry open. No screen may be a trap: from each one some taps
// lead back to the select map.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PromoGame.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/net/Http.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "src/info/CenterRate.h"
#include "src/info/NumLockView.h"
#include "src/level/MgrLevel.h"

namespace {

using game::ExportType;
using gametest::InfoSetup;
using gametest::PromoGame;
using gametest::WallServer;

/// Bounds of one walk: screens (states) and taps.
constexpr std::size_t kMaxNodes = 80;
constexpr std::size_t kMaxTaps = 500;
/// Simulated seconds a screen is given before it is tapped, and after each tap.
constexpr double kSettle = 3.5;
constexpr double kAfterTap = 1.5;
constexpr const char* kPolicy = "https://www.rexrescue.org/privacy";

struct WalkCase {
  std::string name;
  ExportType edition;
  bool kidLock;
};

// ctest lists a case by its name, not by its bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

std::vector<WalkCase> Cases() {
  const std::pair<ExportType, const char*> editions[] = {
      {ExportType::GoogleFree, "GoogleFree"}, {ExportType::GooglePaid, "GooglePaid"},
      {ExportType::AmazonFree, "AmazonFree"}, {ExportType::AmazonPaid, "AmazonPaid"},
      {ExportType::HuaWeiFree, "HuaWeiFree"}, {ExportType::HuaWeiPaid, "HuaWeiPaid"},
      {ExportType::ApplePay, "ApplePay"}};
  std::vector<WalkCase> out;
  for (const auto& [edition, name] : editions)
    for (const bool lock : {true, false})
      out.push_back({std::string(name) + (lock ? "_KidLock" : "_NoKidLock"), edition, lock});
  return out;
}

/// A state of the game: its scene, and the taps from the scene's start that lead to it.
struct Node {
  std::string scene;
  std::vector<std::string> taps;
  std::string key;
};

struct Link {
  std::string url;
  std::vector<std::string> path;  // scene, then every tap
  bool fromGate;                  // the tap that opened it was on the parental gate
};

/// An object's path from its root, with "#k" for the k-th of same-named siblings (k > 0).
std::string PathOf(const engine::Object& o) {
  std::string step = o.name();
  if (const engine::Object* parent = o.parent()) {
    int k = 0;
    for (const auto& sibling : parent->children()) {
      if (sibling.get() == &o) break;
      if (sibling->name() == o.name()) ++k;
    }
    if (k > 0) step += "#" + std::to_string(k);
    return PathOf(*parent) + "/" + step;
  }
  return step;
}

class Walk {
 public:
  explicit Walk(const WalkCase& c) : case_(c) {
    // A wall of three posters and three icons and a panel of three apps, so their links are
    // walked too; one item carries a link that is no store link.
    nlohmann::json wall = gametest::FixedWall(server_, 3, 3);
    wall["ADItemMessages"][2]["GoogleAdd"] = "javascript:alert(1)";
    server_.Put("/ad2/AdConfig.json", wall.dump());
    nlohmann::json units = nlohmann::json::array();
    units.push_back({{"AppID", 1001},
                     {"GoogleFixedAdList", {3001, 3002, 3003}},
                     {"AmazonFixedAdList", {3001, 3002, 3003}},
                     {"HuaWeiFixedAdList", {3001, 3002, 3003}},
                     {"AppleFixedAdList", {3001, 3002, 3003}}});
    for (int id = 3001; id <= 3003; ++id) {
      const std::string n = std::to_string(id);
      units.push_back({{"AppID", id},
                       {"GoogleAdd", "market://details?id=top" + n},
                       {"AmazonAdd", "amzn://apps/android?p=top" + n},
                       {"HuaWeiAdd", "appmarket://details?id=top" + n},
                       {"AppleAdd", "https://apps.example.org/top" + n},
                       {"iconName", "t" + n}});
      server_.PutPicture("/adtop/Texture/t" + n + ".png", true, 4, 4);
    }
    server_.Put("/adtop/AdTopConfig.json",
                nlohmann::json{{"Type", 1}, {"MaxNum", 3}, {"ADUnitMessages", units}}.dump());
  }

  void Run() {
    ChainStartReachesTheTitle();
    Enqueue(Node{"title", {}, ""});
    while (!queue_.empty() && nodes_.size() <= kMaxNodes && taps_ < kMaxTaps) {
      const int at = queue_.front();
      queue_.pop_front();
      Explore(at);
    }
  }

  std::size_t screens() const { return nodes_.size(); }
  std::size_t taps() const { return taps_; }
  const std::vector<Link>& links() const { return links_; }
  bool bounded() const { return !queue_.empty(); }

  /// Screens from which no taps lead back to the select map.
  std::vector<std::string> Traps() const {
    int map = -1;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
      if (nodes_[i].scene == "selectmap" && nodes_[i].taps.empty()) map = static_cast<int>(i);
    std::set<int> good;
    if (map >= 0) good.insert(map);
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [from, to] : edges_)
        if (!good.count(from) && (good.count(to) || to == kQuit)) grew = good.insert(from).second;
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
      if (!good.count(static_cast<int>(i)) && explored_.count(static_cast<int>(i)))
        out.push_back(nodes_[i].key);
    return out;
  }

 private:
  static constexpr int kQuit = -2;

  std::unique_ptr<PromoGame> Fresh() {
    InfoSetup s;
    s.edition = case_.edition;
    s.kidLock = case_.kidLock;
    const bool huawei =
        case_.edition == ExportType::HuaWeiFree || case_.edition == ExportType::HuaWeiPaid;
    s.language = huawei ? "chinese" : "english";
    auto g = std::make_unique<PromoGame>(s, server_);
    // The rating prompt is due, so it is walked where its edition has it.
    g->game().settings().SetInt(game::CenterRate::kKey, 3);
    return g;
  }

  /// Steps `seconds` of the game. Every request is answered within the frame that made it
  /// (the client is pumped until the server thread has answered), so what a screen shows at a
  /// given time never depends on how fast that thread was.
  static void Run(PromoGame& g, double seconds) {
    const int frames = static_cast<int>(seconds * 30 + 0.5);
    auto* http = g.sim().runtime().Get<engine::HttpClient>();
    for (int i = 0; i < frames; ++i) {
      g.sim().Step();
      for (int k = 0; http && http->pendingCount() > 0 && k < 5000; ++k) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        http->Pump();
      }
    }
  }

  void ChainStartReachesTheTitle() {
    auto g = Fresh();
    ASSERT_TRUE(g->sim().LoadScene("splash"));
    const auto& scenes = g->sim().content().scenes();
    EXPECT_TRUE(g->sim().RunUntil([&] { return scenes.activeScene() == "title"; }, 40))
        << "the chain never reached the title by itself";
    // splash and logo: screens too, left by time (and the logo by any touch)
    chainScreens_ = 2;
  }

  static engine::Vec2 ScreenPointOf(PromoGame& g, engine::Object& o) {
    const auto* c = o.GetComponent<engine::Collider2D>();
    const engine::Vec2 local = c ? c->offset() : engine::Vec2{};
    const engine::Vec2 world = engine::Affine2::Of(o.transform()).Apply(local);
    if (const auto* root = o.GetComponentInParent<engine::UIRoot>()) return root->UiToScreen(world);
    engine::Camera* camera = engine::Camera::main(g.sim().runtime());
    if (!camera) camera = g.sim().world().FindObjectOfType<engine::Camera>();
    return camera ? camera->WorldToScreenPoint({world.x, world.y, 0}).xy() : engine::Vec2{-1, -1};
  }

  static engine::Object* FindPath(PromoGame& g, const std::string& path) {
    std::vector<std::string> steps;
    std::stringstream ss(path);
    for (std::string s; std::getline(ss, s, '/');) steps.push_back(s);
    auto split = [](const std::string& step, std::string& name) {
      const auto hash = step.rfind('#');
      name = hash == std::string::npos ? step : step.substr(0, hash);
      return hash == std::string::npos ? 0 : std::stoi(step.substr(hash + 1));
    };
    engine::Object* found = nullptr;
    std::string name;
    const int rootIndex = split(steps.front(), name);
    int seen = 0;
    g.sim().world().ForEachObject([&](const engine::Object& o) {
      if (!found && !o.parent() && o.name() == name && seen++ == rootIndex)
        found = const_cast<engine::Object*>(&o);
    });
    for (std::size_t i = 1; found && i < steps.size(); ++i) {
      const int index = split(steps[i], name);
      engine::Object* next = nullptr;
      int k = 0;
      for (const auto& child : found->children())
        if (child->name() == name && k++ == index) next = child.get();
      found = next;
    }
    return found;
  }

  static bool Tap(PromoGame& g, const std::string& path) {
    engine::Object* o = FindPath(g, path);
    if (!o || !o->activeInHierarchy()) return false;
    const engine::Vec2 p = ScreenPointOf(g, *o);
    auto& input = g.game().services().input();
    input.Push({1, p, engine::FingerPhase::Down});
    g.sim().Step();
    input.Push({1, p, engine::FingerPhase::Up});
    g.sim().Step();
    return true;
  }

  /// What a finger can act on now: listening objects a touch at their centre reaches.
  static std::vector<std::string> Targets(PromoGame& g) {
    std::vector<std::string> out;
    auto& touches = g.game().services().touches();
    const engine::Vec2 screen{1280, 720};
    g.sim().world().ForEachObject([&](const engine::Object& co) {
      auto& o = const_cast<engine::Object&>(co);
      if (!o.activeInHierarchy()) return;
      auto* listener = o.GetComponent<engine::UIEventListener>();
      auto* collider = o.GetComponent<engine::Collider2D>();
      if (!listener || !listener->isActiveAndEnabled() || !collider ||
          !collider->isActiveAndEnabled())
        return;
      const engine::Vec2 p = ScreenPointOf(g, o);
      if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return;
      if (touches.Raycast(p) != &o) return;
      out.push_back(PathOf(o));
    });
    std::sort(out.begin(), out.end());
    return out;
  }

  /// The screen and the views open over it (each one a full-screen shade), and the gate.
  static std::string KeyOf(PromoGame& g) {
    std::vector<std::string> views;
    g.sim().world().ForEachObject([&](const engine::Object& o) {
      if (!o.activeInHierarchy() || !engine::UIRoot::IsUi(o)) return;
      if (o.GetComponent<game::NumLockView>()) views.push_back("gate");
      const auto* box = o.GetComponent<engine::BoxCollider2D>();
      if (box && box->size().x >= 2000 && box->size().y >= 2000 && o.parent())
        views.push_back(o.parent()->name());
    });
    std::sort(views.begin(), views.end());
    std::string key = g.sim().content().scenes().activeScene();
    for (const auto& v : views) key += " | " + v;
    return key;
  }
  /// The gate runs what opened it: gates opened by different taps are different screens.
  static std::string KeyAfter(PromoGame& g, const Node& from, const std::string& tap) {
    std::string key = KeyOf(g);
    // The same views as before the tap: still the same screen (a wrong answer, say).
    if (from.key.substr(0, from.key.find(" (from ")) == key) return from.key;
    if (key.find("| gate") != std::string::npos) key += " (from " + tap + ")";
    return key;
  }

  static bool OnGate(PromoGame& g, const std::string& path) {
    engine::Object* o = FindPath(g, path);
    return o && o->GetComponentInParent<game::NumLockView>();
  }

  /// A fresh game brought to the node; null when its taps no longer reach it.
  std::unique_ptr<PromoGame> Reach(const Node& n) {
    auto g = Fresh();
    if (!g->Load(n.scene.c_str())) return nullptr;
    Run(*g, kSettle);
    for (const auto& t : n.taps) {
      if (!Tap(*g, t)) return nullptr;
      Run(*g, kAfterTap);
    }
    return g;
  }

  int Enqueue(Node n) {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
      if ((!n.key.empty() && nodes_[i].key == n.key) ||
          (n.key.empty() && n.taps.empty() && nodes_[i].scene == n.scene && nodes_[i].taps.empty()))
        return static_cast<int>(i);
    nodes_.push_back(std::move(n));
    queue_.push_back(static_cast<int>(nodes_.size() - 1));
    return static_cast<int>(nodes_.size() - 1);
  }

  void Explore(int at) {
    const Node node = nodes_[static_cast<std::size_t>(at)];
    auto g = Reach(node);
    if (!g) return;
    if (nodes_[static_cast<std::size_t>(at)].key.empty())
      nodes_[static_cast<std::size_t>(at)].key = KeyOf(*g);
    const std::string key = nodes_[static_cast<std::size_t>(at)].key;
    // A screen reached two ways is explored once.
    for (std::size_t i = 0; i < nodes_.size(); ++i)
      if (static_cast<int>(i) != at && nodes_[i].key == key &&
          explored_.count(static_cast<int>(i))) {
        edges_.push_back({at, static_cast<int>(i)});
        explored_.insert(at);
        return;
      }
    explored_.insert(at);
    const std::vector<std::string> targets = Targets(*g);
    g.reset();
    for (const std::string& target : targets) {
      if (taps_ >= kMaxTaps) return;
      ++taps_;
      auto run = Reach(node);
      if (!run) continue;
      const bool gate = OnGate(*run, target);
      const std::size_t opened = run->opened().size();
      auto* level = game::App::Level();
      const std::string before = level ? level->targetScene() : std::string();
      Tap(*run, target);
      Run(*run, kAfterTap);
      std::vector<std::string> path{node.scene};
      path.insert(path.end(), node.taps.begin(), node.taps.end());
      path.push_back(target);
      for (std::size_t i = opened; i < run->opened().size(); ++i)
        links_.push_back({run->opened()[i], path, gate});
      if (run->sim().runtime().quitRequested()) {
        edges_.push_back({at, kQuit});
        continue;
      }
      level = game::App::Level();
      const std::string after = level ? level->targetScene() : std::string();
      if (level && (after != before || level->loading()) && !after.empty() && after != node.scene) {
        edges_.push_back({at, Enqueue(Node{after, {}, ""})});
        continue;
      }
      Node next{node.scene, node.taps, KeyAfter(*run, node, target)};
      next.taps.push_back(target);
      edges_.push_back({at, Enqueue(std::move(next))});
    }
  }

 public:
  std::size_t chainScreens_ = 0;

 private:
  WalkCase case_;
  WallServer server_;
  std::vector<Node> nodes_;
  std::deque<int> queue_;
  std::set<int> explored_;
  std::vector<std::pair<int, int>> edges_;
  std::vector<Link> links_;
  std::size_t taps_ = 0;
};

class ScreenWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ScreenWalk, EveryLinkOutPassesTheGateAndNoScreenIsATrap) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  const WalkCase& c = GetParam();
  Walk walk(c);
  walk.Run();

  std::set<std::string> urls;
  for (const Link& l : walk.links()) {
    urls.insert(l.url);
    std::string path;
    for (const auto& p : l.path) path += (path.empty() ? "" : " > ") + p;
    const bool consentLink = l.path.back().find("PrivacyView/View/Url") != std::string::npos;
    if (c.kidLock && !consentLink) {
      EXPECT_TRUE(l.fromGate) << l.url << " opened without the gate: " << path;
    }
    if (consentLink) {
      EXPECT_EQ(l.url, kPolicy) << path;
    }
    // Only links the game may hand out leave it.
    EXPECT_EQ(l.url.find("javascript"), std::string::npos) << path;
  }
  const std::vector<std::string> traps = walk.Traps();
  EXPECT_TRUE(traps.empty()) << "no way back from: " << ::testing::PrintToString(traps);

  // The links the screens carry all open: the policy, the rating page, the promoted apps'.
  if (!walk.bounded()) {
    EXPECT_TRUE(urls.count(kPolicy)) << "the policy page never opened";
    if (c.edition != ExportType::ApplePay) {
      EXPECT_GE(urls.size(), 3u) << ::testing::PrintToString(urls);
    }
  }
  std::cout << "screen walk " << c.name << ": " << walk.screens() + walk.chainScreens_
            << " screens, " << walk.taps() << " taps, " << walk.links().size() << " links ("
            << urls.size() << " different)" << (walk.bounded() ? ", stopped at its bound" : "")
            << "\n";
}

INSTANTIATE_TEST_SUITE_P(Editions, ScreenWalk, ::testing::ValuesIn(Cases()),
                         testsupport::NameBy(&WalkCase::name));

}  // namespace
