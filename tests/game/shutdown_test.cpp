// A run that ends in the middle of an episode, with everything still going: the T-Rex running,
// a routine waiting, a sound looping and a download in flight. The run goes down as the
// executable's does (the one composition root's order): the world first, while every service
// its components reach is still there (the game's root goes with the world and forgets its
// registry, so nothing makes it again); then the services.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "GameSim.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scenes.h"
#include "src/core/App.h"
#include "src/services/MgrTool.h"
#include "tests/support/LoopbackServer.h"

namespace {

/// Answers only when the test is over (or after two seconds), so a transfer is in flight when
/// the run ends.
class SlowServer : public testsupport::LoopbackServer {
 public:
  SlowServer() {
    server().Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      Linger(60);  // ends with the test: the answer must never come while the run lives
      res.set_content("late", "text/plain");
    });
    Start();
  }
  std::string Url() const { return LoopbackServer::Url("/slow"); }
  int hits() const { return hits_; }

 private:
  std::atomic<int> hits_{0};
};

/// What a component saw of the run while it was being destroyed.
struct Seen {
  bool destroyed = false;
  bool http = false, audio = false, physics = false, renderer = false, input = false;
  bool routineEnded = false;
};

/// Notes the services it can still reach when it goes, and keeps a routine waiting.
struct ShutdownProbe : engine::Behaviour {
  Seen* seen = nullptr;
  void Start() override { StartRoutine(Waiting()); }
  engine::Routine Waiting() {
    struct EndMark {
      Seen* seen;
      ~EndMark() { seen->routineEnded = true; }
    } mark{seen};
    co_await engine::Wait(1000);
  }
  void OnDestroy() override {
    seen->destroyed = true;
    seen->http = runtime().Get<engine::HttpClient>() != nullptr;
    seen->audio = runtime().Get<engine::AudioBackend>() != nullptr;
    seen->physics = runtime().Get<engine::Physics2D>() != nullptr;
    seen->renderer = runtime().Get<engine::Renderer>() != nullptr;
    seen->input = runtime().Get<engine::Input>() != nullptr;
  }
};

TEST(Shutdown, AnEpisodeEndingMidPlayGoesWorldFirstThenTheServices) {
  SlowServer server;
  Seen seen;
  int answers = 0;
  {
    auto game = std::make_unique<gametest::GameSim>(gametest::GameSimOptions{
        .overrides = {.exportModel = game::ExportModel::Debug}, .dataDir = gametest::BuiltData()});
    engine::testing::Sim& sim = game->sim();
    ASSERT_TRUE(sim.LoadScene("e_01"));
    sim.RunFor(0.5);

    // The T-Rex runs towards a finger held on the right.
    game->services().input().Push({0, {1200, 360}, engine::FingerPhase::Down});
    // A looping sound and a waiting routine on an object of the scene.
    engine::Object* probeObject = sim.CreateObject("Probe");
    probeObject->AddComponent<ShutdownProbe>()->seen = &seen;
    auto* loop = probeObject->AddComponent<engine::AudioSource>();
    loop->SetClip(game->services().audioLibrary().Get("gears_loop"));
    loop->SetLoop(true);
    loop->Play();
    // A form posted to a server that will not answer before the run ends.
    game::App::Tool()->PostForm(
        server.Url(), engine::HttpForm{{{"a", "1"}}}, [&](const std::string&) { ++answers; },
        [&](const std::string&) { ++answers; });
    // The request reaches the server in real time, however slowly a loaded machine runs frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.hits() == 0 && std::chrono::steady_clock::now() < deadline) {
      sim.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sim.RunFor(0.5);

    ASSERT_EQ(server.hits(), 1);
    ASSERT_EQ(answers, 0) << "the transfer must still be in flight";
    ASSERT_TRUE(loop->isPlaying());
    ASSERT_FALSE(seen.routineEnded);
    ASSERT_GT(game->services().http().pendingCount(), 0u);
    game.reset();
  }
  EXPECT_TRUE(seen.destroyed);
  EXPECT_TRUE(seen.routineEnded);
  EXPECT_TRUE(seen.http && seen.audio && seen.physics && seen.renderer && seen.input)
      << "a component went after a service it may reach";
  EXPECT_EQ(game::App::AttachedRuntime(), nullptr) << "the registry outlived its run";
  EXPECT_EQ(answers, 0) << "nothing answers into a run that is gone";
}

}  // namespace
