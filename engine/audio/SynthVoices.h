#pragma once

#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class Random;

/// The instrument waves (pluck, mallet, bass, kick, shaker, woodblock), one sample at a time.
/// Each instrument carries its own fall, so a note sounds like it with a plain envelope. Noise is
/// drawn from the recipe's random source, so the same recipe gives the same samples.
class InstrumentVoice {
 public:
  InstrumentVoice(Wave wave, double frequency, int sampleRate, Random& noise);

  /// The next sample at pitch `f` (Hz). Called once per sample of the note, in order: the falls
  /// are kept as running levels. The shaker's band stays where the note began.
  double Next(double f);

 private:
  double Pluck();

  Wave wave_;
  double sr_;
  Random& noise_;
  double phase_[3] = {0, 0, 0};
  // Pluck: the string's recent samples and the delay that tunes it.
  std::vector<double> string_;
  std::size_t write_ = 0;
  double delay_ = 1, loss_ = 1;
  // Falling levels (mallet partials, drum bodies) and what each loses per sample.
  double level_[3] = {1, 1, 1}, fall_[3] = {1, 1, 1};
  // Shaker: the band-pass's coefficients and state.
  double highA_ = 0, lowA_ = 0, high_ = 0, low1_ = 0, low2_ = 0;
};

}  // namespace engine
