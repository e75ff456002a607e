#include "engine/audio/ClipReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr double kPi = 3.141592653589793;

double Db(double power) { return power > 1e-12 ? 10 * std::log10(power) : -120; }

struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two stages of K-weighting (ITU-R BS.1770) made for any sample rate from their analogue
// shapes: a +4 dB shelf above about 1.7 kHz, and a high-pass below about 38 Hz.
Biquad Shelf(double sr) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / sr), vh = std::pow(10.0, gainDb / 20);
  const double vb = std::pow(vh, 0.4996667741545416), a0 = 1 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad HighPass(double sr, double f0, double q) {
  const double k = std::tan(kPi * f0 / sr), a0 = 1 + k / q + k * k;
  // The analogue high-pass has unit gain at the top; the bilinear form keeps that at Nyquist.
  const double g = 1 / a0;
  return {g, -2 * g, g, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

/// Filters the clip; a loop is run through once first so its start hears its end.
std::vector<double> Filtered(const std::vector<double>& x, bool loops, std::vector<Biquad> f) {
  std::vector<double> out(x.size());
  for (int lap = loops ? 0 : 1; lap < 2; ++lap)
    for (std::size_t i = 0; i < x.size(); ++i) {
      double v = x[i];
      for (Biquad& b : f) v = b.Run(v);
      out[i] = v;
    }
  return out;
}

}  // namespace

ClipStats MeasureClip(const AudioClip& clip, bool loops) {
  ClipStats s;
  s.loops = loops;
  const int channels = std::max(1, clip.channels());
  const double sr = std::max(1, clip.sampleRate());
  const auto& pcm = clip.samples();
  // What is there to measure: none once a backend holds the samples instead.
  const std::size_t frames = pcm.size() / static_cast<std::size_t>(channels);
  s.seconds = static_cast<double>(frames) / sr;
  if (frames == 0) return s;
  std::vector<double> x(frames);
  int peak = 0;
  double sum = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    double v = 0;
    for (int c = 0; c < channels; ++c) {
      const int q = pcm[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
      peak = std::max(peak, std::abs(q));
      v += q / 32768.0;
    }
    x[i] = v / channels;
    sum += x[i] * x[i];
  }
  s.clipped = peak >= 32767;
  s.peakDb = peak > 0 ? 20 * std::log10(peak / 32768.0) : -120;
  s.rmsDb = Db(sum / static_cast<double>(frames));

  const std::vector<double> k =
      Filtered(x, loops, {Shelf(sr), HighPass(sr, 38.13547087602444, 0.5003270373238773)});
  const auto window = static_cast<std::size_t>(0.4 * sr), hop = static_cast<std::size_t>(0.1 * sr);
  double loudest = 0;
  const std::size_t last = frames > window ? frames - window : 0;
  for (std::size_t at = 0; at <= last; at += std::max<std::size_t>(1, hop)) {
    double e = 0;
    for (std::size_t i = at; i < std::min(frames, at + window); ++i) e += k[i] * k[i];
    loudest = std::max(loudest, e / static_cast<double>(window));
  }
  s.loudness = -0.691 + Db(loudest);

  const std::vector<double> top =
      Filtered(x, loops, {HighPass(sr, 5000, 0.7071), HighPass(sr, 5000, 0.7071)});
  double topSum = 0;
  for (double v : top) topSum += v * v;
  s.topDb = sum > 0 ? Db(topSum / sum) : -120;

  if (loops && frames > 2) {
    auto at = [&](std::size_t i) { return static_cast<int>(pcm[i * channels]); };
    const int seam = std::abs(at(0) - at(frames - 1));
    int nearby = 0;
    const std::size_t span = std::min<std::size_t>(1024, frames / 2);
    for (std::size_t i = 1; i < span; ++i) {
      nearby = std::max(nearby, std::abs(at(i) - at(i - 1)));
      nearby = std::max(nearby, std::abs(at(frames - i) - at(frames - i - 1)));
    }
    s.seamLsb = std::max(0, seam - nearby);
  }
  return s;
}

LoudnessBand BandOf(SoundKind kind) {
  switch (kind) {
    // Music sits well under what a touch sets off; loops that run under a scene (water, gears)
    // between the two.
    case SoundKind::Music: return {-28, -22};
    case SoundKind::Ambience: return {-24, -16};
    case SoundKind::Ui: return {-21, -13};
    case SoundKind::Effect: return {-21, -13};
    // A step comes with every stride, so it stays under even the music as the game plays it
    // (at half volume, 6 dB under its band).
    case SoundKind::Footstep: return {-46, -36};
  }
  return {-120, 0};
}

const char* KindName(SoundKind kind) {
  switch (kind) {
    case SoundKind::Music: return "music";
    case SoundKind::Ambience: return "ambience";
    case SoundKind::Ui: return "ui";
    case SoundKind::Effect: return "effect";
    case SoundKind::Footstep: return "footstep";
  }
  return "?";
}

std::string ClipFault(const ClipStats& stats) {
  if (stats.clipped) return "clips (a sample reaches full scale)";
  if (stats.loops && stats.seamLsb > kMaxSeamLsb)
    return "its loop seam jumps by " + std::to_string(stats.seamLsb) + " steps";
  return "";
}

std::string ReportHeader() {
  char line[160];
  std::snprintf(line, sizeof line, "%-28s %-8s %7s %7s %7s %7s %9s %6s %s\n", "clip", "kind",
                "length", "peak", "rms", "loud", "band", "top", "seam");
  return std::string(line) +
         "(seconds; peak and rms dBFS; loud: K-weighted, loudest 400 ms, dB; top: energy above "
         "5 kHz, dB; seam: 16-bit steps past the steps near it)\n";
}

std::string ReportRow(const std::string& name, SoundKind kind, const ClipStats& s) {
  const LoudnessBand band = BandOf(kind);
  const bool inBand = s.loudness >= band.low && s.loudness <= band.high;
  char seam[16] = "-";
  if (s.loops) std::snprintf(seam, sizeof seam, "%d", s.seamLsb);
  char bandText[24];
  std::snprintf(bandText, sizeof bandText, "%.0f..%.0f%s", band.low, band.high, inBand ? "" : "!");
  char line[200];
  std::snprintf(line, sizeof line, "%-28s %-8s %7.2f %7.1f %7.1f %7.1f %9s %6.1f %s\n",
                name.c_str(), KindName(kind), s.seconds, s.peakDb, s.rmsDb, s.loudness, bandText,
                s.topDb, seam);
  return line;
}

}  // namespace engine
