#include "engine/audio/SynthRoom.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

/// Runs `step` over the buffer in place. A loop is first run through for `settle` seconds
/// (whole laps), so the state at its start is the one its end leaves.
void Process(std::vector<double>& samples, int sampleRate, bool circular, double settle,
             const std::function<double(double)>& step) {
  if (samples.empty()) return;
  if (circular) {
    const double lap = static_cast<double>(samples.size()) / sampleRate;
    const int laps = std::clamp(static_cast<int>(std::ceil(settle / lap)), 1, 64);
    for (int i = 0; i < laps; ++i)
      for (double v : samples) step(v);
  }
  for (double& v : samples) v = step(v);
}

struct Comb {
  std::vector<double> line;
  std::size_t at = 0;
  double feedback = 0, damp = 0, low = 0;
  double Run(double in) {
    const double out = line[at];
    low = out + damp * (low - out);
    line[at] = in + low * feedback;
    at = (at + 1) % line.size();
    return out;
  }
};

struct AllPass {
  std::vector<double> line;
  std::size_t at = 0;
  double Run(double in) {
    const double held = line[at];
    line[at] = in + held * 0.5;
    at = (at + 1) % line.size();
    return held - in;
  }
};

}  // namespace

void ApplyRoom(std::vector<double>& send, const Room& room, int sampleRate, bool circular) {
  if (room.decay <= 0) {
    std::fill(send.begin(), send.end(), 0.0);
    return;
  }
  // Four combs in parallel then two all-passes (the classic small-room layout), their delays
  // mutually prime-ish so the tail is smooth rather than ringing.
  const double scale = room.size * sampleRate / 44100.0;
  auto length = [&](int samples) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(samples * scale));
  };
  const double damp = std::exp(-kTwoPi * room.damp / sampleRate);
  std::vector<Comb> combs;
  for (int d : {1116, 1188, 1277, 1356}) {
    Comb c;
    c.line.assign(length(d), 0.0);
    // Each lap round the comb loses its share of 60 dB over the decay time.
    c.feedback = std::pow(10.0, -3.0 * static_cast<double>(c.line.size()) /
                                    (sampleRate * static_cast<double>(room.decay)));
    c.damp = damp;
    combs.push_back(std::move(c));
  }
  std::vector<AllPass> passes;
  for (int d : {556, 441}) passes.push_back({std::vector<double>(length(d), 0.0)});
  Process(send, sampleRate, circular, 2.0 * room.decay, [&](double in) {
    double out = 0;
    for (Comb& c : combs) out += c.Run(in);
    out *= 0.25;
    for (AllPass& p : passes) out = p.Run(out);
    return out;
  });
}

void ApplyLowPass(std::vector<double>& samples, double cutoff, int sampleRate, bool circular) {
  if (cutoff <= 0) return;
  const double a = 1 - std::exp(-kTwoPi * cutoff / sampleRate);
  double low1 = 0, low2 = 0;
  Process(samples, sampleRate, circular, 0.1, [&](double in) {
    low1 += a * (in - low1);
    low2 += a * (low1 - low2);
    return low2;
  });
}

}  // namespace engine
