/*
 * Checks recipe reading and rendering from two sides. Built sounds and the music recipes in the
 * content folder are compared with what their own recipes say. Small recipes written inline go
 * through ReadSoundRecipe and then RenderRecipe, so their sample count, peak and pitch can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "tests/audio/BuiltSounds.h"

namespace {

// Loudest sample as a fraction of full scale. The samples are widened to int, so -32768 keeps its
// magnitude and gives slightly more than 1.
float Peak(const engine::AudioClip& clip) {
  int peak = 0;
  for (std::int16_t v : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return static_cast<float>(peak) / 32767.0f;
}

// Every built sound has the length and loudness its recipe asks for.
TEST(SfxSynth, BuiltSoundsHaveTheirRecipesLengthAndPeak) {
  int checked = 0;
  for (const audiotest::BuiltSound& sound : audiotest::LoadBuiltSounds()) {
    SCOPED_TRACE(sound.name);
    const engine::SoundRecipe& recipe = sound.recipe;
    const engine::AudioClip& clip = *sound.clip;
    EXPECT_EQ(clip.sampleRate(), recipe.sampleRate);
    EXPECT_EQ(clip.frames(),
              static_cast<std::size_t>(std::llround(recipe.length * recipe.sampleRate)));
    // The clip holds 16-bit samples, so its peak may miss the recipe's by up to one step.
    EXPECT_NEAR(Peak(clip), recipe.peak, 1.0f / 32767);
    ++checked;
  }
  // Keeps the test from passing when the list of built sounds comes back empty.
  EXPECT_GE(checked, 2);
}

// A music loop lasts exactly its bars, so it repeats on the beat.
TEST(SfxSynth, MusicLoopLastsItsBars) {
  for (const char* name : {"funny-story_loop12", "funny-story_loop9", "156_loop15_funny-story_0025",
                           "loop2_funny-story"}) {
    SCOPED_TRACE(name);
    auto r = engine::ReadSoundRecipe(
        audiotest::ReadText(std::string(REX_SOURCE_DIR "/content/sounds/") + name + ".json"), name);
    ASSERT_TRUE(r.errors.empty());
    EXPECT_EQ(r.recipe.kind, engine::SoundKind::Music);
    EXPECT_GE(r.recipe.sequence.bars, 8);
    // Total beats times the seconds in a beat: 8 bars of 4 beats at 120 bpm last 32 * 0.5 = 16 s.
    EXPECT_FLOAT_EQ(r.recipe.length,
                    static_cast<float>(r.recipe.sequence.bars * r.recipe.sequence.beatsPerBar) *
                        60.0f / r.recipe.sequence.bpm);
  }
}

TEST(SfxSynth, RecipeDecidesLengthPeakAndPitch) {
  auto r = engine::ReadSoundRecipe(R"({ "sampleRate": 8000, "length": 0.5, "peak": 0.5,
      "layers": [ { "wave": "square", "frequency": 100,
                    "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } } ] })",
                                   "square");
  // The message is evaluated only on failure, so front() never runs on an empty list.
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  const auto samples = engine::RenderRecipe(r.recipe);
  ASSERT_EQ(samples.size(), 4000u);
  float peak = 0;
  int crossings = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    peak = std::max(peak, std::fabs(samples[i]));
    // Zero counts as positive, so a wave passing through an exact zero is counted once. 100
    // half-waves that start on an edge have only 99 changes between them, hence the tolerance of
    // one below.
    if (i > 0 && (samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  EXPECT_FLOAT_EQ(peak, 0.5f);
  // 100 Hz for half a second: 50 periods, two sign changes each.
  EXPECT_NEAR(crossings, 100, 1);
}

TEST(SfxSynth, SameRecipeSameSamples) {
  const char* recipe =
      R"({ "length": 0.1, "seed": 42, "layers": [ { "wave": "noise", "frequency": 40000 } ] })";
  // The recipe is read afresh for each render, so the comparison covers the reading as well as the
  // seeded noise.
  auto a = engine::RenderRecipe(engine::ReadSoundRecipe(recipe, "n").recipe);
  auto b = engine::RenderRecipe(engine::ReadSoundRecipe(recipe, "n").recipe);
  EXPECT_EQ(a, b);
  // Two silent renders would be equal too; this rules them out.
  EXPECT_GT(*std::max_element(a.begin(), a.end()), 0.5f);
}

TEST(SfxSynth, NotesAndBrokenRecipes) {
  EXPECT_EQ(engine::NoteKey("C4"), 60);
  EXPECT_EQ(engine::NoteKey("A4"), 69);
  EXPECT_EQ(engine::NoteKey("F#3"), 54);
  EXPECT_EQ(engine::NoteKey("Bb2"), 46);
  // A rest gives -1 and an unknown note letter -2, so the two can be told apart.
  EXPECT_EQ(engine::NoteKey("-"), -1);
  EXPECT_EQ(engine::NoteKey("H2"), -2);
  // In order: not JSON, no layers, no length, an unknown wave, a five-beat note in a one-bar
  // sequence, and an unknown note.
  const char* broken[] = {
      "nope",
      R"({ "length": 1 })",
      R"({ "layers": [ { "wave": "sine" } ] })",
      R"({ "length": 1, "layers": [ { "wave": "kazoo" } ] })",
      R"({ "sequence": { "bars": 1, "tracks": [ { "notes": [ ["C4", 5] ] } ] } })",
      R"({ "sequence": { "bars": 1, "tracks": [ { "notes": [ ["Q9", 1] ] } ] } })",
  };
  for (const char* json : broken)
    EXPECT_FALSE(engine::ReadSoundRecipe(json, "x").errors.empty()) << json;
}

}  // namespace
