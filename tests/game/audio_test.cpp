/*
 * Pins down the sound manager's behaviour by driving it in simulated time and reading what the
 * null backend recorded. Two kinds of sound are told apart throughout: keyed ones, held in a table
 * by name so that a repeated request finds the same source, and one-shots, which get an object of
 * their own per call and no table entry. Sound objects hang under a scene object, the audio root,
 * and non-looping ones are released when their clip has had time to play. The second half sends
 * animation operations to AE_Audio, directly and from an animator clip, and checks which of them
 * depend on the creature being on screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameSim.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "src/services/AE_Audio.h"
#include "src/services/MgrAudio.h"

namespace {

using engine::LogType;
using game::App;
using game::MgrAudio;
using gametest::GameSim;
using gametest::GameSimOptions;

// The fixture clips: button_press 0.5 s, gears_loop 1 s, coin_magic and fireworks_1..3 0.25 s.
constexpr float kButtonPress = 0.5f;
// The waits below are worked out from these lengths, so they must match the fixture files.
constexpr float kCoinMagic = 0.25f;

// The debug model matters here because the release model silences the log after start-up, and the
// warning counts would then stay at zero.
GameSimOptions DebugLog() {
  GameSimOptions options;
  options.overrides.exportModel = game::ExportModel::Debug;
  return options;
}

/// A headless game with the media services over the fixtures: the null backend records
/// every play. The log stays on (debug model) so warnings can be counted.
class AudioTest : public ::testing::Test {
 protected:
  // The default argument lets the test framework build the fixture, while a derived fixture can
  // pass options of its own.
  explicit AudioTest(GameSimOptions options = DebugLog()) : game_(std::move(options)) {}

  GameSim game_;

  engine::testing::Sim& sim() { return game_.sim(); }
  engine::NullAudioBackend& backend() { return game_.sounds(); }
  // Asks App anew on each call instead of keeping a pointer; the first call in a test may be the
  // one that brings up the root.
  MgrAudio& audio() {
    MgrAudio* audio = App::Audio();
    EXPECT_NE(audio, nullptr);
    return *audio;
  }
  // Clip names in the order they were started, ended sounds included. The cast is needed because
  // the backend accessor is not const.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& p : const_cast<AudioTest*>(this)->backend().plays()) names.push_back(p.clip);
    return names;
  }
  /// Sound objects under the current "Audio Root" with this sound's name.
  std::size_t SoundObjects(const std::string& name) {
    // With no root there are no sound objects, so the count is 0. Only direct children are looked
    // at, which is where the manager puts its sounds.
    engine::Object* root = sim().world().Find(MgrAudio::kAudioRootName);
    if (!root) return 0;
    std::size_t n = 0;
    for (int i = 0; i < root->transform().childCount(); ++i)
      if (root->transform().GetChild(i)->object().name() == MgrAudio::kSoundObjectPrefix + name)
        ++n;
    return n;
  }
  // For messages whose tail varies, such as the missing-clip line that ends in the clip's name;
  // the exact form below counts one particular name.
  std::size_t WarningsStartingWith(const std::string& prefix) const {
    const auto& lines = const_cast<AudioTest*>(this)->sim().logLines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
      return l.type == LogType::Warning && l.message.starts_with(prefix);
    }));
  }
  std::size_t Warnings(const std::string& message) const {
    const auto& lines = const_cast<AudioTest*>(this)->sim().logLines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
      return l.type == LogType::Warning && l.message == message;
    }));
  }
};

TEST_F(AudioTest, KeyedSoundAskedForTwiceWithinItsClipIsHeardOnce) {
  engine::AudioSource* first = audio().Play("button_press", false, 1, 1);
  ASSERT_NE(first, nullptr);
  // The release destroys the object, so its end is watched through a Ref; the raw pointer serves
  // only for comparing addresses while the sound lives.
  engine::Ref<engine::AudioSource> firstRef = first;
  // 0.2 s into a 0.5 s clip, so the second request finds the sound still playing: it returns the
  // same source and records no new play.
  sim().RunFor(0.2);
  EXPECT_EQ(audio().Play("button_press", false, 1, 1), first);
  EXPECT_EQ(Played(), std::vector<std::string>{"button_press"});
  EXPECT_EQ(SoundObjects("button_press"), 1u);
  EXPECT_TRUE(audio().IsPlaying("button_press"));

  // Released once the clip has played through: object and table entry go.
  sim().RunFor(kButtonPress - 0.2 + 0.05);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(audio().tableSize(), 0u);
  EXPECT_FALSE(audio().IsPlaying("button_press"));

  engine::AudioSource* second = audio().Play("button_press", false, 1, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Played(), (std::vector<std::string>{"button_press", "button_press"}));
  EXPECT_EQ(SoundObjects("button_press"), 1u) << "a new object in place of the released one";
}

TEST_F(AudioTest, EndedKeyedSoundPlaysAgainButKeepsItsFirstRelease) {
  engine::AudioSource* source = audio().Play("button_press", false, 1, 1);
  ASSERT_NE(source, nullptr);
  engine::Ref<engine::AudioSource> ref = source;
  sim().RunFor(0.25);
  // Stopped at 0.25 s, before the release is due, so the source is silent but still in the table
  // for the next request to find.
  audio().Stop("button_press");
  EXPECT_FALSE(audio().IsPlaying("button_press"));
  EXPECT_EQ(audio().tableSize(), 1u) << "stopping keeps the entry";

  // Volume 0.2 and pitch 2 differ from the first call on purpose: the checks below show the replay
  // keeps the old values.
  EXPECT_EQ(audio().Play("button_press", false, 0.2f, 2), source) << "the same source again";
  EXPECT_TRUE(audio().IsPlaying("button_press"));
  ASSERT_EQ(backend().plays().size(), 2u);
  EXPECT_FLOAT_EQ(backend().plays()[1].volume, 1) << "a replay does not take new arguments";
  EXPECT_FLOAT_EQ(backend().plays()[1].pitch, 1);

  // The release set by the first call still comes at its time, mid-way through the replay.
  sim().RunFor(kButtonPress - 0.25 + 0.05);
  EXPECT_FALSE(ref);
  EXPECT_EQ(audio().tableSize(), 0u);
}

TEST_F(AudioTest, LoopingKeyedSoundIsNeitherRestartedNorReleased) {
  engine::AudioSource* loop = audio().Play("gears_loop", true, 0.5f, 1);
  ASSERT_NE(loop, nullptr);
  // The clip lasts 1 s, so a release wrongly set for a loop would have come by now. The position
  // has wrapped round to about 0.5 s, hence the bound of 0.4 below.
  sim().RunFor(1.5);  // longer than the clip
  EXPECT_TRUE(audio().IsPlaying("gears_loop"));
  const float before = loop->time();
  EXPECT_GT(before, 0.4f);
  // The new volume of 1 is ignored: the one recorded play still has 0.5.
  EXPECT_EQ(audio().Play("gears_loop", true, 1, 1), loop);
  EXPECT_FLOAT_EQ(loop->time(), before) << "asked for again while playing: not restarted";
  EXPECT_EQ(backend().plays().size(), 1u);
  EXPECT_TRUE(backend().plays()[0].loop);
  EXPECT_FLOAT_EQ(backend().plays()[0].volume, 0.5f);

  audio().Stop("gears_loop");
  EXPECT_FALSE(audio().IsPlaying("gears_loop"));
  EXPECT_EQ(SoundObjects("gears_loop"), 1u) << "stopping leaves the object";
}

TEST_F(AudioTest, StoppingOrAskingAboutANameNeverPlayedDoesNothing) {
  audio().Stop("coin_magic");
  EXPECT_FALSE(audio().IsPlaying("coin_magic"));
  EXPECT_FALSE(audio().IsPlaying("nothing_of_the_sort"));
  EXPECT_EQ(audio().tableSize(), 0u);
  EXPECT_TRUE(backend().plays().empty());
  // No warning shows that neither call went looking for the clip, although the second name has no
  // clip at all.
  EXPECT_EQ(WarningsStartingWith("There is no this audio clip"), 0u) << "no clip is looked up";
}

TEST_F(AudioTest, MissingClipGivesOneWarningAndNothingForBothKinds) {
  struct Case {
    const char* name;
    bool keyed;
    bool loop;
  };
  // Covers one-shot, keyed and looping requests, a name that climbs out of the clip folder, and a
  // file that exists but cannot be decoded. The outcome is the same for each.
  const Case cases[] = {{"no_such_sound", false, false},
                        {"no_such_keyed", true, false},
                        {"no_such_loop", true, true},
                        {"../resources/Audios/button_press", false, false},  // leaves the folder
                        {"broken_clip", true, false}};                       // not audio at all
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::AudioSource* got =
        c.keyed ? audio().Play(c.name, c.loop, 1, 1) : audio().PlayOneShot(c.name, 1, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(Warnings(std::string("There is no this audio clip : ") + c.name), 1u);
  }
  EXPECT_TRUE(backend().plays().empty());
  EXPECT_EQ(audio().tableSize(), 0u) << "a missing keyed clip leaves no entry";
  // The clip is looked up before any object is made, so a failure does not even leave an empty
  // root behind.
  EXPECT_EQ(sim().world().Find(MgrAudio::kAudioRootName), nullptr) << "no sound objects made";

  // Asked again: again exactly one more line, and the game carries on.
  audio().Play("no_such_keyed", false, 1, 1);
  // The failure is not remembered: the second request looks again and warns again.
  EXPECT_EQ(Warnings("There is no this audio clip : no_such_keyed"), 2u);
  sim().Step(3);
  // A clip that does exist still plays after the failures.
  EXPECT_NE(audio().PlayOneShot("coin_magic", 1, 1), nullptr);
}

TEST_F(AudioTest, AfterASceneChangeNothingPlaysAndOldNamesAreMadeAnew) {
  engine::AudioSource* loop = audio().Play("gears_loop", true, 1, 1);
  engine::AudioSource* keyed = audio().Play("button_press", false, 1, 1);
  audio().PlayOneShot("coin_magic", 1, 1);
  ASSERT_TRUE(loop && keyed);
  // Held as a Ref because the scene change below destroys it.
  engine::Ref<engine::Object> oldRoot = sim().world().Find(MgrAudio::kAudioRootName);
  ASSERT_TRUE(oldRoot);
  EXPECT_FALSE(sim().world().IsSurvivor(*oldRoot)) << "Audio Root is an ordinary scene object";

  // Takes the audio root and its sound objects along. The manager's table is not cleared by hand,
  // so its entries now point at sources that are gone.
  sim().world().DestroySceneObjects();  // what a scene switch does
  sim().Step();
  EXPECT_FALSE(oldRoot);
  for (const char* name : {"gears_loop", "button_press", "coin_magic"})
    EXPECT_FALSE(audio().IsPlaying(name)) << name;
  EXPECT_EQ(backend().playingCount(), 0);
  ASSERT_NE(App::Audio(), nullptr) << "the manager lives on the root, which survives";

  // The old table entry must not be handed back: its source is dead, so a new object is made under
  // a new root.
  engine::AudioSource* again = audio().Play("gears_loop", true, 1, 1);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(audio().IsPlaying("gears_loop"));
  // Three plays before the scene change and one after it.
  EXPECT_EQ(backend().plays().size(), 4u) << "made and started anew";
  engine::Object* newRoot = sim().world().Find(MgrAudio::kAudioRootName);
  ASSERT_NE(newRoot, nullptr);
  EXPECT_EQ(again->object().parent(), newRoot);
  EXPECT_EQ(SoundObjects("gears_loop"), 1u);
}

TEST_F(AudioTest, ClearTableForgetsSourcesButAnOldReleaseSparesTheNewSound) {
  engine::Ref<engine::AudioSource> old = audio().Play("button_press", false, 1, 1);
  sim().RunFor(0.25);
  // Only the table is emptied; the sound plays on and its release is still pending.
  audio().ClearTable();
  EXPECT_EQ(audio().tableSize(), 0u);
  EXPECT_FALSE(audio().IsPlaying("button_press")) << "no longer known by name";
  EXPECT_TRUE(old) << "the sound object is not touched";
  EXPECT_TRUE(old->isPlaying());

  // The name is free again, so this makes a second object while the first is still at 0.25 s of
  // its 0.5 s.
  engine::Ref<engine::AudioSource> fresh = audio().Play("button_press", false, 1, 1);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh.get(), old.get());
  EXPECT_EQ(SoundObjects("button_press"), 2u);

  // The first release comes while the new sound is half-way: only the old object goes.
  sim().RunFor(kButtonPress - 0.25 + 0.05);
  EXPECT_FALSE(old);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(audio().IsPlaying("button_press"));
  // Now 0.6 s into the second sound, past its own release at 0.5 s.
  sim().RunFor(0.3);
  EXPECT_FALSE(fresh);
  EXPECT_EQ(audio().tableSize(), 0u);
}

TEST_F(AudioTest, OneShotsOverlapAndEachGoesWhenHeardThrough) {
  // Different volume and pitch from the next call, so the records can show that arguments belong
  // to one play.
  engine::Ref<engine::AudioSource> a = audio().PlayOneShot("coin_magic", 0.7f, 1.2f);
  engine::Ref<engine::AudioSource> b = audio().PlayOneShot("coin_magic", 1, 1);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(SoundObjects("coin_magic"), 2u);
  EXPECT_EQ(backend().playingCount(), 2);
  EXPECT_EQ(audio().tableSize(), 0u) << "one-shots are not keyed";
  ASSERT_EQ(backend().plays().size(), 2u);
  EXPECT_FLOAT_EQ(backend().plays()[0].volume, 0.7f);
  EXPECT_FLOAT_EQ(backend().plays()[0].pitch, 1.2f);
  EXPECT_FALSE(backend().plays()[0].loop);
  // Runs to 0.3 s. Both are gone by then: the first ends after 0.25 / 1.2, about 0.21 s, the
  // second after 0.25 s.
  sim().RunFor(kCoinMagic + 0.05);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(SoundObjects("coin_magic"), 0u);
}

TEST_F(AudioTest, SlowedSoundsLastUntilTheirEnd) {
  // At pitch 0.5 a clip takes twice as long; its object must not go half-way through.
  struct Case {
    bool keyed;
    float pitch;
    float clip;
  };
  // The expected lengths are 0.25 / 0.5 = 0.5 s, 0.5 / 0.5 = 1 s and 0.25 / 2 = 0.125 s. The last
  // case guards the other direction, where a release that ignored the pitch would come too late.
  for (const Case c : {Case{false, 0.5f, kCoinMagic}, Case{true, 0.5f, kButtonPress},
                       Case{false, 2.0f, kCoinMagic}}) {
    SCOPED_TRACE(testing::Message() << "keyed " << c.keyed << " pitch " << c.pitch);
    const std::string name = c.keyed ? "button_press" : "coin_magic";
    engine::Ref<engine::AudioSource> s =
        c.keyed ? audio().Play(name, false, 1, c.pitch) : audio().PlayOneShot(name, 1, c.pitch);
    ASSERT_TRUE(s);
    const double heard = c.clip / c.pitch;
    // Looks 0.05 s before the expected end, then 0.05 s after it. For the slowed one-shot that is
    // 0.45 s and 0.55 s, while a release at the clip's plain length of 0.25 s would already fail
    // the first look.
    sim().RunFor(heard - 0.05);
    EXPECT_TRUE(s);
    // The extra test of s is needed because a failed EXPECT does not end the test, and a released
    // source must not be followed.
    EXPECT_TRUE(s && s->isPlaying());
    sim().RunFor(0.1);
    EXPECT_FALSE(s);
  }
}

TEST_F(AudioTest, ShortFormIsKeyedWithoutLoopAtPitchOne) {
  ASSERT_NE(audio().Play("button_press", 0.3f), nullptr);
  ASSERT_EQ(backend().plays().size(), 1u);
  const engine::PlayRecord& p = backend().plays()[0];
  EXPECT_EQ(p.clip, "button_press");
  EXPECT_FLOAT_EQ(p.volume, 0.3f);
  EXPECT_FLOAT_EQ(p.pitch, 1);
  EXPECT_FALSE(p.loop);
  EXPECT_EQ(audio().tableSize(), 1u);
}

TEST_F(AudioTest, PlayRandomDrawsEveryNameIncludingBothEnds) {
  const std::vector<std::string> names = {"fireworks_1", "fireworks_2", "fireworks_3"};
  std::map<std::string, int> seen;
  // An even draw gives about 40 of each in 120. The bound of 15 lies far below that, so chance
  // hardly ever fails it, yet a name that is never or rarely drawn does. No time passes in the
  // loop, so nothing is released meanwhile.
  for (int i = 0; i < 120; ++i) {
    engine::AudioSource* s = audio().PlayRandom(names, false);
    ASSERT_NE(s, nullptr);
    ++seen[s->clip()->name()];
  }
  EXPECT_EQ(seen.size(), 3u) << "first, middle and last all drawn";
  for (const auto& [name, count] : seen) EXPECT_GT(count, 15) << name;
  EXPECT_EQ(audio().tableSize(), 0u) << "not looping: one-shots";
  for (const auto& p : backend().plays()) {
    EXPECT_FLOAT_EQ(p.volume, 1);
    EXPECT_FLOAT_EQ(p.pitch, 1);
  }

  // Empties the record so that index 0 below is the looping play and not the first of the 120.
  backend().ClearPlays();
  engine::AudioSource* looped = audio().PlayRandom(names, true);
  ASSERT_NE(looped, nullptr);
  EXPECT_EQ(audio().tableSize(), 1u) << "looping: a keyed sound";
  EXPECT_TRUE(audio().IsPlaying(looped->clip()->name()));
  ASSERT_EQ(backend().plays().size(), 1u);
  EXPECT_TRUE(backend().plays()[0].loop);

  // An empty list gives null and a warning of its own, without drawing an index.
  EXPECT_EQ(audio().PlayRandom({}, false), nullptr) << "nothing to choose from";
  EXPECT_EQ(Warnings("MgrAudio.PlayRandom: no sound names to choose from"), 1u);
}

TEST_F(AudioTest, AudioRootAlreadyInTheSceneIsUsed) {
  // Placed before the first sound, so the manager has to find it by name instead of making its
  // own.
  engine::Object* placed = sim().CreateObject(MgrAudio::kAudioRootName);
  engine::AudioSource* s = audio().PlayOneShot("coin_magic", 1, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->object().parent(), placed);
  EXPECT_EQ(s->object().name(), "Audio:coin_magic");
}

// ---- AE_Audio ------------------------------------------------------------------------------

/// A 16 x 16 PNG of one colour: the atlas picture of the visibility tests.
constexpr unsigned char kDotPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1f, 0xf3, 0xff, 0x61, 0x00, 0x00, 0x00, 0x19, 0x49, 0x44, 0x41, 0x54, 0x78,
    0xda, 0x63, 0xf8, 0xdf, 0xa0, 0xf0, 0x9f, 0x12, 0xcc, 0x30, 0x6a, 0xc0, 0xa8, 0x01,
    0xa3, 0x06, 0x0c, 0x17, 0x03, 0x00, 0x73, 0xcf, 0x9e, 0x1f, 0x9e, 0x90, 0xc0, 0x10,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

/// An object whose sprite a camera sees (or not, far off to the side), carrying AE_Audio.
/// The atlas folder, made before the game that draws from it (a base comes before the others).
struct AtlasFolder {
  gametest::TempDir atlasDir_{"audio-atlas"};
};

// The folder base is listed first because bases are built in that order: AudioTest's constructor
// already needs the path. They are destroyed in reverse, so the game is gone before the folder is
// removed.
class AnimationEventTest : private AtlasFolder, public AudioTest {
 protected:
  /// A 320x180 screen drawing with a one-sprite atlas of its own (read when first drawn).
  static GameSimOptions WithAtlas(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "Atlases");
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete before the game is built.
    std::ofstream(dir / "Atlases" / "audio.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(kDotPng), sizeof kDotPng);
    std::ofstream(dir / "Atlases" / "audio.json")
        << R"({"image": "audio.png", "width": 16, "height": 16, "pixelsPerUnit": 16,
              "sprites": {"dot": {"x": 0, "y": 0, "w": 16, "h": 16}}})";
    GameSimOptions options = DebugLog();
    options.renderResourceDir = dir.string();
    options.screenWidth = 320;
    options.screenHeight = 180;
    return options;
  }
  AnimationEventTest() : AudioTest(WithAtlas(atlasDir_.path)) {}

  void SetUp() override {
    engine::Object* camera = sim().CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    // Half the view is 5 units high, so on a 320 x 180 screen it is 5 * 320 / 180, about 8.9
    // units, to either side. The one-unit sprite at x = 40 is well outside.
    camera->AddComponent<engine::Camera>()->orthographicSize = 5;
  }

  /// A creature at x (on screen within about 8 units of 0).
  game::AE_Audio* Creature(float x, bool withSprite = true) {
    engine::Object* o = sim().CreateObject("Creature");
    o->transform().SetPosition({x, 0, 0});
    // The name is the atlas, then the sprite in it, as written by WithAtlas. Without a renderer
    // the creature has nothing a camera could see.
    if (withSprite) o->AddComponent<engine::SpriteRenderer>()->SetSprite("audio/dot");
    return o->AddComponent<game::AE_Audio>();
  }
  // Goes through the animation system's operation table by name, so no animator is needed. The
  // result is handed back so a test can tell that the operation was taken.
  int Send(game::AE_Audio* on, const char* operation, const std::string& argument) {
    return game_.services().animation().operations().Send(on->object(), operation, argument);
  }
};

TEST_F(AnimationEventTest, OperationsPlayByNameAndTheVisibleOnesOnlyOnScreen) {
  game::AE_Audio* seen = Creature(0);
  game::AE_Audio* hidden = Creature(40);
  game::AE_Audio* bare = Creature(0, false);  // no sprite renderer: never counts as visible
  // Visibility is known only after a frame has been drawn. The asserts that follow stop the test
  // if the set-up does not give one seen and two unseen creatures.
  sim().Step();
  ASSERT_TRUE(seen->visible());
  ASSERT_FALSE(hidden->visible());
  ASSERT_FALSE(bare->visible());

  struct Case {
    const char* operation;
    const char* sound;
    bool visibleOnly;
    bool keyed;
    bool loop;
  };
  const Case cases[] = {
      {"PlaySound", "button_press", false, true, false},
      {"PlaySoundOnce", "coin_magic", false, false, false},
      {"PlaySoundIfVisible", "button_press", true, true, false},
      {"PlaySoundOnceIfVisible", "coin_magic", true, false, false},
      {"PlaySoundLoop", "gears_loop", false, true, true},
  };
  // Five operations on three creatures. An operation without the visibility condition is heard
  // from all three, one with it only from the seen creature.
  for (const Case& c : cases) {
    for (game::AE_Audio* on : {seen, hidden, bare}) {
      SCOPED_TRACE(testing::Message() << c.operation << " on the "
                                      << (on == seen     ? "seen"
                                          : on == hidden ? "hidden"
                                                         : "bare")
                                      << " creature");
      // Without this, a keyed sound started by the previous creature would still be playing under
      // its name, and the next request would return it without recording a play.
      audio().ClearTable();
      backend().ClearPlays();
      // Holds for the unseen creatures too: the operation reaches the component, which then
      // decides to stay silent.
      EXPECT_EQ(Send(on, c.operation, c.sound), 1) << "the operation is offered";
      const bool heard = !c.visibleOnly || on == seen;
      ASSERT_EQ(backend().plays().size(), heard ? 1u : 0u);
      if (!heard) continue;
      EXPECT_EQ(backend().plays()[0].clip, c.sound);
      EXPECT_EQ(backend().plays()[0].loop, c.loop);
      EXPECT_FLOAT_EQ(backend().plays()[0].volume, 1);
      EXPECT_FLOAT_EQ(backend().plays()[0].pitch, 1);
      EXPECT_EQ(audio().tableSize(), c.keyed ? 1u : 0u);
    }
  }

  audio().ClearTable();
  Send(seen, "PlaySoundLoop", "gears_loop");
  ASSERT_TRUE(audio().IsPlaying("gears_loop"));
  // Sent to another creature than the one that started the loop: the sound is found by its name,
  // not by who asked for it.
  Send(hidden, "StopSound", "gears_loop");  // stopping needs no visibility
  EXPECT_FALSE(audio().IsPlaying("gears_loop"));
}

TEST_F(AnimationEventTest, RandomOnceSplitsAtSpacesAndDrawsEveryPart) {
  game::AE_Audio* seen = Creature(0);
  game::AE_Audio* hidden = Creature(-40);
  sim().Step();
  std::set<std::string> heard;
  // With three names, the chance that 80 even draws miss one of them is negligible.
  for (int i = 0; i < 80; ++i) {
    // Cleared in each round so the count of 1 proves that one operation starts one sound, not one
    // for each name.
    backend().ClearPlays();
    Send(seen, "PlayRandomSoundOnceIfVisible", "fireworks_1 fireworks_2 fireworks_3");
    ASSERT_EQ(backend().plays().size(), 1u);
    heard.insert(backend().plays()[0].clip);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"fireworks_1", "fireworks_2", "fireworks_3"}));
  EXPECT_EQ(audio().tableSize(), 0u) << "one-shots";

  backend().ClearPlays();
  // Out of view, so nothing is drawn or played, although the names are valid.
  Send(hidden, "PlayRandomSoundOnceIfVisible", "fireworks_1 fireworks_2");
  EXPECT_TRUE(backend().plays().empty());

  // A single name is its own only choice.
  Send(seen, "PlayRandomSoundOnceIfVisible", "coin_magic");
  ASSERT_EQ(backend().plays().size(), 1u);
  EXPECT_EQ(backend().plays()[0].clip, "coin_magic");
}

TEST_F(AnimationEventTest, AnAnimatorClipEventPlaysTheSound) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "roar";
  engine::AnimatorStateData state;
  state.name = "roar";
  state.length = 1;
  // The state lasts 1 s and carries a one-shot event at 0.1 and a keyed one at 0.5, so the two can
  // be caught apart.
  state.events = {{0.1f, "PlaySoundOnce", "coin_magic"}, {0.5f, "PlaySound", "button_press"}};
  controller->states.push_back(state);

  game::AE_Audio* creature = Creature(0);
  // The animator sits on the same object as AE_Audio, which is where its events look for the
  // operation.
  auto* animator = creature->object().AddComponent<engine::Animator>();
  animator->SetController(controller);
  animator->Play("roar");
  // 0.3 s lies between the two events; the next wait reaches 0.7 s, past the second.
  sim().RunFor(0.3);
  EXPECT_EQ(Played(), std::vector<std::string>{"coin_magic"});
  sim().RunFor(0.4);
  EXPECT_EQ(Played(), (std::vector<std::string>{"coin_magic", "button_press"}));
  // Only the keyed sound has an entry. It began at about 0.5 s and lasts 0.5 s, so at 0.7 s it has
  // not been released yet.
  EXPECT_EQ(audio().tableSize(), 1u);
}

}  // namespace
