#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipReport.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SceneSounds.h"
#include "engine/audio/SoundUser.h"
#include "engine/audio/Synth.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/testing/Sim.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using nlohmann::json;

// OpenAL Soft reads its driver list once per process: the silent one, before any device opens.
[[maybe_unused]] const bool kSilentDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

/// Plays its sounds by name (as the game's components do through their audio manager), and
/// says which: "a b c" in its field.
class Chimes : public engine::Behaviour, public engine::SoundUser {
 public:
  std::string sounds;
  void Fields(engine::FieldVisitor& v) { v("sounds", sounds); }
  void ListSounds(std::vector<std::string>& names) const override {
    std::size_t at = 0;
    while (at < sounds.size()) {
      const std::size_t end = std::min(sounds.find(' ', at), sounds.size());
      names.push_back(sounds.substr(at, end - at));
      at = end + 1;
    }
  }
};

void Register(engine::ComponentRegistry& registry) { registry.Register<Chimes>("Chimes"); }

/// A mono tone of `seconds`.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds) {
  const int rate = 22050;
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(std::lround(12000 * std::sin(0.12 * static_cast<double>(i))));
  return std::make_shared<AudioClip>(name, rate, 1, std::move(s));
}

json Source(const std::string& clip) { return {{"type", "AudioSource"}, {"clip", clip}}; }
json ChimesOf(const std::string& sounds) { return {{"type", "Chimes"}, {"sounds", sounds}}; }

/// A data folder of tiny scenes and the sounds they name (each a quarter-second tone).
struct SoundData {
  engine::testing::TempDir dir{"scene-sounds"};

  explicit SoundData(const std::vector<std::string>& sounds) {
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "resources" / "Audios");
    for (const auto& name : sounds)
      EXPECT_TRUE(engine::WriteWav((dir / "resources" / "Audios" / (name + ".wav")).string(),
                                   *Tone(name, 0.25f)));
  }
  void Scene(const std::string& name, const json& objects) const {
    testsupport::WriteFile(dir / "scenes" / (name + ".json"),
                           json{{"name", name}, {"objects", objects}}.dump());
  }
  engine::testing::SimOptions Options(bool realAudio = false) const {
    engine::testing::SimOptions o;
    o.fps = 4;
    o.dataDir = dir.path.string();
    o.registerComponents = Register;
    o.realAudio = realAudio;
    return o;
  }
};

// The sounds a scene names: its sources' clips and what its sound users list, inactive objects
// too, each once.
TEST(SceneSounds, ALoadReadsEverySoundItsObjectsNameBeforeWakingThem) {
  SoundData data({"ding", "dong", "deep", "drum"});
  data.Scene("a", json::array({
                      {{"name", "Bell"}, {"components", {Source("ding"), ChimesOf("dong ding")}}},
                      {{"name", "Cellar"},
                       {"active", false},
                       {"children", {{{"name", "Echo"}, {"components", {Source("deep")}}}}}},
                  }));
  engine::testing::Sim sim(data.Options());
  engine::AudioLibrary& library = sim.services().audioLibrary();
  std::size_t readsWhenShown = 0;
  sim.content().scenes().OnLoaded([&](const std::string&) { readsWhenShown = library.reads(); });

  ASSERT_TRUE(sim.LoadScene("a"));
  EXPECT_EQ(readsWhenShown, 3u) << "ding, dong and deep: drum is named by nothing";
  sim.Step(2);
  // The source woke with its clip, and playing any of them reads nothing more.
  auto* bell = sim.world().Find("Bell");
  ASSERT_NE(bell, nullptr);
  ASSERT_NE(bell->GetComponent<AudioSource>()->clip(), nullptr);
  for (const char* name : {"ding", "dong", "deep"}) EXPECT_NE(library.Get(name), nullptr);
  EXPECT_EQ(library.reads(), 3u);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
}

// Under an asynchronous load the reads come a slice a frame, all before the scene is shown; a
// slice ends once it has read its share of bytes.
TEST(SceneSounds, AnAsynchronousLoadReadsASliceAFrameWhileItWaits) {
  std::vector<std::string> names;
  std::string listed;
  for (int i = 0; i < 5; ++i) {
    names.push_back("tone" + std::to_string(i));
    listed += (i ? " " : "") + names.back();
  }
  SoundData data(names);
  data.Scene("many", json::array({{{"name", "Band"}, {"components", {ChimesOf(listed)}}}}));
  engine::testing::Sim sim(data.Options());
  // Two quarter-second tones a frame: the second reaches the share.
  sim.services().audio().sceneSounds()->SetBytesPerSlice(5512 * sizeof(std::int16_t) + 1);
  engine::AudioLibrary& library = sim.services().audioLibrary();
  engine::SceneLoad load = sim.content().scenes().LoadAsync("many");
  load.SetAllowSceneActivation(false);
  std::vector<std::size_t> reads;
  for (int frame = 0; frame < 5; ++frame) {
    sim.Step();
    reads.push_back(library.reads());
  }
  // Read; built, and a first slice; the next; the last; then it waits for its activation.
  EXPECT_EQ(reads, (std::vector<std::size_t>{0, 2, 4, 5, 5}));
  EXPECT_FALSE(load.isDone());
  load.SetAllowSceneActivation(true);
  sim.Step();
  EXPECT_TRUE(load.isDone());
  EXPECT_EQ(sim.content().scenes().activeScene(), "many");
  EXPECT_EQ(library.reads(), 5u);
}

// A switch lets go of what only the old scene used; what the new one uses, and what a survivor
// still plays, stay without being read again.
TEST(SceneSounds, ASwitchFreesClipsOnlyTheOldSceneUsedAndKeepsTheRest) {
  SoundData data({"ding", "dong", "deep"});
  data.Scene("a", json::array({{{"name", "Bell"}, {"components", {ChimesOf("ding dong")}}}}));
  data.Scene("b", json::array({{{"name", "Gong"}, {"components", {ChimesOf("dong")}}}}));
  engine::testing::Sim sim(data.Options());
  engine::AudioLibrary& library = sim.services().audioLibrary();
  ASSERT_TRUE(sim.LoadScene("a"));
  std::weak_ptr<const AudioClip> ding = library.Get("ding"), dong = library.Get("dong");
  // A survivor plays a sound of its own, looping, across the switch.
  engine::Object* radio = sim.CreateObject("Radio");
  sim.world().DontDestroyOnLoad(radio);
  auto* source = radio->AddComponent<AudioSource>();
  source->SetClip(library.Get("deep"));
  source->SetLoop(true);
  source->Play();
  std::weak_ptr<const AudioClip> deep = source->clip();
  ASSERT_EQ(library.reads(), 3u);

  ASSERT_TRUE(sim.LoadScene("b"));
  sim.Step();
  EXPECT_TRUE(ding.expired()) << "only the old scene used it";
  EXPECT_FALSE(dong.expired());
  EXPECT_FALSE(deep.expired()) << "a survivor plays it";
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(library.Get("dong"), dong.lock());
  EXPECT_EQ(library.Get("deep"), deep.lock());
  EXPECT_EQ(library.reads(), 3u) << "nothing the new scene or a survivor holds is read again";
  EXPECT_EQ(library.clipsAlive(), 2u);

  // Asked for again, a freed clip is read anew.
  EXPECT_NE(library.Get("ding"), nullptr);
  EXPECT_EQ(library.reads(), 4u);
}

// A backend with its own copy (OpenAL's buffer) holds the sound once: the clip's samples go
// at its upload, and it still plays for its length; a backend without one keeps them.
TEST(SceneSounds, AClipUploadedToABackendWithItsOwnCopyHoldsNoSamples) {
  SoundData data({"ding"});
  {
    engine::testing::Sim sim(data.Options(true));
    ASSERT_TRUE(sim.services().audio().realAudio());
    engine::AudioBackend& backend = sim.services().audioBackend();
    auto clip = sim.services().audioLibrary().Get("ding");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->hasSamples());
    EXPECT_EQ(clip->sampleBytes(), 0u);
    EXPECT_EQ(clip->frames(), 5512u);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
    EXPECT_EQ(backend.bytesHeld(), 5512u * sizeof(std::int16_t));
    // What reads the samples sees none, rather than past their end, and says so.
    EXPECT_EQ(engine::MeasureClip(*clip, false).peakDb, -120);
    EXPECT_FALSE(engine::WriteWav((data.dir / "copy.wav").string(), *clip));
    auto* source = sim.CreateObject("Bell")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 0u);
  }
  engine::testing::Sim sim(data.Options(false));
  auto clip = sim.services().audioLibrary().Get("ding");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->hasSamples()) << "the recording backend holds no copy of its own";
  EXPECT_EQ(clip->sampleBytes(), 5512u * sizeof(std::int16_t));
}

// The loopback mix hears a clip whose samples went into the buffer; the buffer goes once the
// clip has.
TEST(SceneSounds, AnUploadedClipIsMixedAndItsBufferGoesWithIt) {
  engine::testing::Sim sim({.fps = 4});
  engine::OpenAlBackend backend(sim.runtime(), {.loopback = true, .sampleRate = 22050});
  ASSERT_TRUE(backend.ok());
  auto clip = Tone("tone", 0.5f);
  backend.Upload(clip);
  EXPECT_FALSE(clip->hasSamples());
  EXPECT_EQ(backend.bytesHeld(), clip->frames() * sizeof(std::int16_t));
  std::vector<float> out(2 * 2048);
  const engine::VoiceId voice = backend.Play(clip, {});
  ASSERT_NE(voice, 0u);
  ASSERT_TRUE(backend.Render(out));
  double sum = 0;
  for (float v : out) sum += static_cast<double>(v) * v;
  EXPECT_GT(std::sqrt(sum / static_cast<double>(out.size())), 0.05);
  backend.Stop(voice);
  clip.reset();
  sim.Step();  // the stopped voice is reaped, then the clip's buffer
  EXPECT_EQ(backend.bytesHeld(), 0u);
}

}  // namespace
