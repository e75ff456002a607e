#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipReport.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "tests/audio/BuiltSounds.h"

namespace {

std::vector<float> Sine(double hz, double amplitude, std::size_t frames, int rate = 44100) {
  std::vector<float> s(frames);
  for (std::size_t i = 0; i < frames; ++i)
    s[i] = static_cast<float>(amplitude * std::sin(6.283185307179586 * hz * i / rate));
  return s;
}

// The mix as shipped: no built clip reaches full scale, every loop closes without a click,
// each kind keeps to its loudness band, music sits under every effect and footsteps under the
// music, and the music loops are long enough not to wear on a listener.
TEST(MixReport, BuiltClipsKeepTheMix) {
  int checked = 0, music = 0;
  double loudestMusic = -120, quietestMusic = 0, quietestEffect = 0, loudestStep = -120;
  for (const audiotest::BuiltSound& sound : audiotest::LoadBuiltSounds()) {
    SCOPED_TRACE(sound.name);
    const engine::SoundRecipe& recipe = sound.recipe;
    const engine::ClipStats s = engine::MeasureClip(*sound.clip, recipe.loops());
    EXPECT_FALSE(s.clipped);
    EXPECT_LT(s.peakDb, 0);
    if (s.loops) {
      EXPECT_LE(s.seamLsb, engine::kMaxSeamLsb);
    }
    const engine::LoudnessBand band = engine::BandOf(recipe.kind);
    EXPECT_GE(s.loudness, band.low);
    EXPECT_LE(s.loudness, band.high);
    if (recipe.kind == engine::SoundKind::Music) {
      ++music;
      EXPECT_TRUE(s.loops);
      EXPECT_GE(s.seconds, 24.0);
      EXPECT_LE(s.seconds, 48.0);
      loudestMusic = std::max(loudestMusic, s.loudness);
      quietestMusic = std::min(quietestMusic, s.loudness);
    } else if (recipe.kind == engine::SoundKind::Footstep) {
      loudestStep = std::max(loudestStep, s.loudness);
    } else if (recipe.kind == engine::SoundKind::Effect || recipe.kind == engine::SoundKind::Ui) {
      quietestEffect = std::min(quietestEffect, s.loudness);
    }
    ++checked;
  }
  EXPECT_GE(checked, 80);
  EXPECT_EQ(music, 4);
  EXPECT_LT(loudestMusic, quietestEffect);
  EXPECT_LT(loudestStep, quietestMusic - 6) << "a step over the music as the game plays it";
}

// K-weighting leaves 1 kHz about as it is: a full-scale 1 kHz sine reads -3.0 dB, half of it
// 6 dB less, at the rates sounds are made at; a 30 Hz rumble counts for much less than its level.
TEST(MixReport, LoudnessFollowsTheWeighting) {
  for (int rate : {22050, 44100, 48000, 96000}) {
    SCOPED_TRACE(rate);
    auto loud = [&](double hz, double amplitude) {
      const auto clip = engine::ClipFromSamples(
          "s", rate, Sine(hz, amplitude, static_cast<std::size_t>(rate), rate));
      return engine::MeasureClip(*clip, false);
    };
    EXPECT_NEAR(loud(1000, 0.999).loudness, -3.0, 0.25);
    EXPECT_NEAR(loud(1000, 0.5).loudness, -9.0, 0.25);
    EXPECT_NEAR(loud(1000, 0.5).rmsDb, -9.0, 0.1);
    EXPECT_NEAR(loud(1000, 0.5).peakDb, -6.0, 0.1);
    EXPECT_LT(loud(30, 0.5).loudness, -9.0 - 3);
  }
}

// A short sound is measured over the same 400 ms as a long one, so a click is not as loud as a
// held tone at the same level.
TEST(MixReport, ShortSoundsCountForTheirLength) {
  const auto tone = engine::ClipFromSamples("t", 44100, Sine(1000, 0.5, 44100));
  const auto blip = engine::ClipFromSamples("b", 44100, Sine(1000, 0.5, 4410));
  EXPECT_NEAR(engine::MeasureClip(*blip, false).loudness,
              engine::MeasureClip(*tone, false).loudness - 6.0, 0.3);
}

// A loop whose end does not meet its start is refused, however loud the sound round it; one
// that meets it is not, even when the sound takes big steps (a high tone).
TEST(MixReport, SeamAndClippingAreFaults) {
  struct Case {
    const char* what;
    std::vector<float> samples;
    bool loops;
    bool fault;
  };
  std::vector<float> seamless = Sine(441, 0.5, 44100);  // whole periods
  std::vector<float> high = Sine(11025, 0.5, 44100);
  std::vector<float> cut = Sine(441, 0.5, 44100 - 25);  // stops part-way up a period
  // Drifts away over its last 2000 samples, smoothly, so only the seam itself jumps.
  std::vector<float> drifting = seamless;
  for (std::size_t i = 0; i < 2000; ++i)
    drifting[drifting.size() - 2000 + i] += 0.1f * static_cast<float>(i) / 2000;
  std::vector<float> full = Sine(441, 1.0, 44100);
  const Case cases[] = {
      {"seamless", seamless, true, false},
      {"high tone", high, true, false},
      {"cut", cut, true, true},
      {"drifts off before the seam", drifting, true, true},
      {"cut, not looping", cut, false, false},
      {"full scale", full, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = engine::MeasureClip(*engine::ClipFromSamples("c", 44100, c.samples), c.loops);
    EXPECT_EQ(!engine::ClipFault(s).empty(), c.fault) << engine::ClipFault(s);
  }
}

TEST(MixReport, ReportRowsNameEveryColumn) {
  const auto clip = engine::ClipFromSamples("x", 44100, Sine(1000, 0.5, 44100));
  const std::string row =
      engine::ReportRow("beep", engine::SoundKind::Ui, engine::MeasureClip(*clip, true));
  EXPECT_NE(row.find("beep"), std::string::npos);
  EXPECT_NE(row.find("ui"), std::string::npos);
  EXPECT_NE(row.find("1.00"), std::string::npos);  // seconds
  EXPECT_NE(row.find("-9.0"), std::string::npos);  // loudness
  // -9 dB is louder than the band a button keeps to, and the row says so.
  EXPECT_NE(row.find("!"), std::string::npos);
  EXPECT_NE(engine::ReportHeader().find("K-weighted"), std::string::npos);
}

}  // namespace
