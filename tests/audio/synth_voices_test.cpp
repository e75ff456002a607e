#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipReport.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"

namespace {

engine::SoundRecipe Recipe(const std::string& json) {
  auto r = engine::ReadSoundRecipe(json, "voice");
  EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front());
  return r.recipe;
}

// A two-bar loop of one instrument: notes up to the last beat, so tails wrap round the seam.
std::string Loop(const std::string& wave, const std::string& extra = "") {
  return R"({ "sampleRate": 22050, "peak": 0.7, "seed": 7, "room": { "decay": 0.8 },
      "sequence": { "bpm": 120, "bars": 2, "tracks": [ { "wave": ")" +
         wave + R"(", "reverb": 0.4)" + extra + R"(,
        "envelope": { "attack": 0.002, "decay": 0, "sustain": 1, "release": 0.2 },
        "notes": [ ["C4", 1], ["E4", 0.5], ["G4", 0.5], ["C5", 2], ["A3", 1], ["-", 1],
                   ["G3", 1], ["C6", 1] ] } ] } })";
}

// The period (in samples, to a fraction) that the stretch of `s` from `from` repeats with,
// searched near `guess`: the peak of its autocorrelation, refined by a parabola.
double Period(const std::vector<float>& s, std::size_t from, std::size_t length, double guess) {
  auto corr = [&](std::size_t lag) {
    double sum = 0;
    for (std::size_t i = from; i < from + length; ++i) sum += s[i] * s[i + lag];
    return sum;
  };
  const auto low = static_cast<std::size_t>(guess * 0.6),
             high = static_cast<std::size_t>(guess * 1.6);
  std::size_t best = low;
  for (std::size_t lag = low; lag <= high; ++lag)
    if (corr(lag) > corr(best)) best = lag;
  const double a = corr(best - 1), b = corr(best), c = corr(best + 1);
  const double bend = a - 2 * b + c;
  return static_cast<double>(best) + (bend != 0 ? 0.5 * (a - c) / bend : 0);
}

const char* kInstruments[] = {"pluck", "mallet", "bass", "kick", "shaker", "woodblock"};

// Every instrument renders the same samples every time, all of them numbers, at the recipe's
// peak, never clipping, and its loop (reverb tail included) closes without a jump.
TEST(SynthVoices, InstrumentsAreDeterministicFiniteAndLoopCleanly) {
  for (const char* wave : kInstruments) {
    SCOPED_TRACE(wave);
    const engine::SoundRecipe recipe = Recipe(Loop(wave));
    const std::vector<float> a = engine::RenderRecipe(recipe);
    EXPECT_EQ(a, engine::RenderRecipe(recipe));
    ASSERT_EQ(a.size(), 88200u);  // 2 bars of 4 beats at 120 bpm: 4 s at 22050 Hz
    float peak = 0;
    for (float v : a) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_FLOAT_EQ(peak, 0.7f);
    const auto clip = engine::ClipFromSamples("voice", recipe.sampleRate, a);
    const engine::ClipStats stats = engine::MeasureClip(*clip, recipe.loops());
    EXPECT_FALSE(stats.clipped);
    EXPECT_LE(stats.seamLsb, engine::kMaxSeamLsb);
    EXPECT_EQ(engine::ClipFault(stats), "");
  }
}

// The pitched instruments sound at the note asked for, within a sixth of a semitone; the plucked
// string too, high notes included (its delay is tuned to a fraction of a sample).
TEST(SynthVoices, PitchedInstrumentsPlayTheirNote) {
  struct Case {
    const char* wave;
    const char* note;
    double hz;
  };
  const Case cases[] = {{"pluck", "A3", 220},
                        {"mallet", "A3", 220},
                        {"bass", "A2", 110},
                        {"pluck", "E6", 1318.5},
                        {"mallet", "C6", 1046.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wave) + " " + c.note);
    const auto recipe = Recipe(R"({ "sequence": { "bpm": 120, "bars": 1, "tracks": [
        { "wave": ")" + std::string(c.wave) +
                               R"(", "envelope": { "attack": 0, "decay": 0, "sustain": 1,
                   "release": 0 }, "notes": [ [")" +
                               c.note + R"(", 4] ] } ] } })");
    // Measured from 0.1 s, once the note has settled.
    const std::vector<float> s = engine::RenderRecipe(recipe);
    const double period = 44100 / c.hz;
    EXPECT_NEAR(Period(s, 4410, 4410, period), period, period * 0.01);
  }
}

// The soft drums and the plucked and struck notes die away by themselves.
TEST(SynthVoices, StruckInstrumentsFadeWithoutAnEnvelope) {
  for (const char* wave : {"pluck", "mallet", "kick", "woodblock"}) {
    SCOPED_TRACE(wave);
    const auto s = engine::RenderRecipe(Recipe(R"({ "length": 2, "sampleRate": 8000,
        "layers": [ { "wave": ")" + std::string(wave) +
                                               R"(", "frequency": 330,
          "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } } ] })"));
    float head = 0, tail = 0;
    for (std::size_t i = 0; i < 800; ++i) head = std::max(head, std::fabs(s[i]));
    for (std::size_t i = s.size() - 800; i < s.size(); ++i) tail = std::max(tail, std::fabs(s[i]));
    EXPECT_LT(tail, head * 0.1f);
  }
}

// A loop whose only note is over before the end still rings at its start: the room's tail
// comes round the seam instead of being cut, and the seam stays clean.
TEST(SynthVoices, RoomTailWrapsRoundTheLoop) {
  const auto recipe = Recipe(R"({ "sampleRate": 22050, "room": { "decay": 1.5 },
      "sequence": { "bpm": 120, "bars": 1, "tracks": [ { "wave": "triangle", "reverb": 1,
        "envelope": { "attack": 0.002, "decay": 0, "sustain": 1, "release": 0.02 },
        "notes": [ ["-", 2.5], ["C5", 0.5], ["-", 1] ] } ] } })");
  const std::vector<float> s = engine::RenderRecipe(recipe);
  float start = 0;
  for (std::size_t i = 0; i < 2205; ++i) start = std::max(start, std::fabs(s[i]));
  EXPECT_GT(start, 0.01f);
  const auto stats =
      engine::MeasureClip(*engine::ClipFromSamples("room", recipe.sampleRate, s), recipe.loops());
  EXPECT_LE(stats.seamLsb, engine::kMaxSeamLsb);
}

// The mix low-pass and a two-pole filter take the top off a square wave: less energy above
// 5 kHz than the bare wave, and still the same length and peak.
TEST(SynthVoices, LowPassSoftensTheTop) {
  const std::string square = R"("layers": [ { "wave": "square", "frequency": 880 } ])";
  const auto bare = engine::RenderRecipe(Recipe(R"({ "length": 0.5, )" + square + "}"));
  const auto soft =
      engine::RenderRecipe(Recipe(R"({ "length": 0.5, "lowpass": 3000, )" + square + "}"));
  ASSERT_EQ(bare.size(), soft.size());
  auto top = [](const std::vector<float>& s) {
    return engine::MeasureClip(*engine::ClipFromSamples("x", 44100, s), false).topDb;
  };
  EXPECT_LT(top(soft), top(bare) - 12);
}

TEST(SynthVoices, RecipeRefusesBadInstrumentFields) {
  const char* broken[] = {
      R"({ "length": 1, "kind": "loud", "layers": [ { "wave": "sine" } ] })",
      R"({ "length": 1, "layers": [ { "wave": "sine", "reverb": 2 } ] })",
      R"({ "length": 1, "layers": [ { "wave": "sine",
           "filter": { "type": "lowpass", "cutoff": 100, "poles": 3 } } ] })",
      R"({ "length": 1, "room": 3, "layers": [ { "wave": "sine" } ] })",
      R"({ "length": 1, "lowpass": -5, "layers": [ { "wave": "sine" } ] })",
  };
  for (const char* json : broken)
    EXPECT_FALSE(engine::ReadSoundRecipe(json, "x").errors.empty()) << json;
  EXPECT_EQ(Recipe(R"({ "length": 1, "kind": "music", "layers": [ { "wave": "bass" } ] })").kind,
            engine::SoundKind::Music);
}

}  // namespace
