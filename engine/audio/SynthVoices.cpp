#include "engine/audio/SynthVoices.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double OnePole(double cutoff, double sr) { return 1 - std::exp(-kTwoPi * cutoff / sr); }

}  // namespace

InstrumentVoice::InstrumentVoice(Wave wave, double frequency, int sampleRate, Random& noise)
    : wave_(wave), sr_(sampleRate), noise_(noise) {
  const double f0 = std::max(frequency, 1.0);
  auto falls = [&](double a, double b, double c) {
    // Each level falls by e in the given seconds.
    const double seconds[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) fall_[i] = std::exp(-1 / (seconds[i] * sr_));
  };
  switch (wave_) {
    case Wave::Mallet: {
      // The higher partials of a bar fade first.
      const double ring = std::clamp(0.45 * std::sqrt(440 / f0), 0.15, 1.0);
      falls(ring, ring / 3, ring / 8);
      break;
    }
    case Wave::Kick: falls(0.025, 0.18, 1); break;
    case Wave::Woodblock: falls(0.035, 1, 1); break;
    case Wave::Shaker:
      highA_ = OnePole(f0 * 0.5, sr_);
      lowA_ = OnePole(std::min(f0 * 1.5, sr_ * 0.45), sr_);
      break;
    default: break;
  }
  if (wave_ != Wave::Pluck) return;
  // Karplus-Strong: a burst of soft noise circulating in a delay one period long. The averaging
  // in the loop adds half a sample, so the delay is that much shorter; the fractional part is
  // read between two samples so high notes stay in tune.
  const double f = std::clamp(frequency, 20.0, sr_ / 3);
  delay_ = std::max(1.0, sr_ / f - 0.5);
  string_.assign(static_cast<std::size_t>(delay_) + 3, 0.0);
  // A soft pluck: the burst is low-passed, and its mean taken out so the string rings round 0.
  const double a = OnePole(std::min(4 * f, sr_ / 4), sr_);
  double low = 0, mean = 0;
  for (double& v : string_) {
    low += a * (noise_.Range(-1.0f, 1.0f) - low);
    v = low;
    mean += low;
  }
  mean /= static_cast<double>(string_.size());
  double loudest = 1e-9;
  for (double& v : string_) {
    v -= mean;
    loudest = std::max(loudest, std::fabs(v));
  }
  for (double& v : string_) v /= loudest;
  // Falls by e in about a second at 220 Hz, faster for high notes.
  const double ring = std::clamp(1.1 * std::sqrt(220 / f), 0.25, 2.0);
  loss_ = std::exp(-1 / (ring * f));
}

double InstrumentVoice::Pluck() {
  const std::size_t size = string_.size();
  auto back = [&](double d) {
    const auto whole = static_cast<std::size_t>(d);
    const double frac = d - static_cast<double>(whole);
    const double a = string_[(write_ + size - whole) % size];
    const double b = string_[(write_ + size - whole - 1) % size];
    return a + (b - a) * frac;
  };
  const double y = loss_ * 0.5 * (back(delay_) + back(delay_ + 1));
  string_[write_] = y;
  write_ = (write_ + 1) % size;
  return y;
}

double InstrumentVoice::Next(double f) {
  const double step = f / sr_;
  // The levels as they were at this sample; they fall for the next one.
  const double l0 = level_[0], l1 = level_[1], l2 = level_[2];
  for (int i = 0; i < 3; ++i) level_[i] *= fall_[i];
  auto advance = [&](int i, double ratio) {
    const double p = phase_[i];
    phase_[i] += step * ratio;
    phase_[i] -= std::floor(phase_[i]);
    return std::sin(kTwoPi * p);
  };
  switch (wave_) {
    case Wave::Pluck: return Pluck();
    case Wave::Mallet: {
      // A wooden bar: the fundamental and the bar's 4th and 10th partials, the higher ones
      // fading first; partials above the audible band are left out.
      double x = advance(0, 1) * l0;
      if (f * 4 < sr_ * 0.4) x += 0.25 * advance(1, 4) * l1;
      if (f * 10 < sr_ * 0.4) x += 0.06 * advance(2, 10) * l2;
      return x;
    }
    case Wave::Bass:
      // A round bass: a sine with a little of its second and third harmonic, so it is heard on
      // small speakers too.
      return (advance(0, 1) + 0.3 * advance(1, 2) + 0.1 * advance(2, 3)) / 1.3;
    case Wave::Kick: {
      // A soft kick: a sine falling from well above the note onto it.
      return advance(0, 1 + 2.5 * l0) * l1;
    }
    case Wave::Woodblock: return (advance(0, 1) + 0.4 * advance(1, 2.76)) * l0 / 1.4;
    case Wave::Shaker: {
      // Seeded white noise, band-passed round the note: a soft hiss, not a sizzle.
      const double w = noise_.Range(-1.0f, 1.0f);
      high_ += highA_ * (w - high_);
      low1_ += lowA_ * ((w - high_) - low1_);
      low2_ += lowA_ * (low1_ - low2_);
      return 2 * low2_;
    }
    default: return 0;
  }
}

}  // namespace engine
