/*
 * Turns a recipe into samples, and samples into a 16-bit clip or a WAV file. Layers are added
 * first, then the notes of the sequence, each voice summed into a dry buffer and, scaled by its
 * timbre's reverb, into a send buffer. The send is turned into room sound, added back, low-passed
 * with the rest and scaled to the recipe's peak. The voices share one random source, so the order
 * in which they are added is part of the result: moving one can change the noise of those after
 * it.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRoom.h"
#include "engine/audio/SynthVoices.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Notes of a sequence are held for this share of their length, so repeated notes stay apart.
constexpr double kNoteGate = 0.9;

// Level while the note is held. With no attack the first test fails from t = 0 on, and with no
// decay the second does, so neither division meets a zero. With attack 0.1, decay 0.2 and sustain
// 0.5, t = 0.2 is halfway down the decay and gives 0.75.
double EnvelopeLevel(const Envelope& e, double t) {
  if (t < e.attack) return e.attack > 0 ? t / e.attack : 1;
  t -= e.attack;
  if (t < e.decay) return 1 - (1 - e.sustain) * (t / e.decay);
  return e.sustain;
}

// The release falls in a straight line from the level reached at the gate, so a note let go during
// its attack does not jump to the sustain level.
double EnvelopeAt(const Envelope& e, double t, double gate) {
  if (t < gate) return EnvelopeLevel(e, t);
  if (e.release <= 0) return 0;
  const double fall = 1 - (t - gate) / e.release;
  return fall > 0 ? EnvelopeLevel(e, gate) * fall : 0;
}

struct VoiceSpec {
  const Timbre* timbre;
  double from, to;  // Hz over the gate
  bool exponential;
  double start, gate;  // seconds
};

/// The dry mix and what the voices send to the room.
struct Bus {
  std::vector<double> dry, send;
};

// Depends on the order of Wave: a value that the switch in AddVoice sends to its default must
// compare at or above Pluck, or there is no instrument to call.
bool IsInstrument(Wave w) { return w >= Wave::Pluck; }

/// Adds one voice into the bus; with `wrap` what runs past the end comes round to the start.
void AddVoice(Bus& bus, int sampleRate, const VoiceSpec& v, Random& noise, bool wrap) {
  std::vector<double>& out = bus.dry;
  const Timbre& tb = *v.timbre;
  const double sr = sampleRate;
  const auto startIndex = static_cast<std::int64_t>(std::llround(v.start * sr));
  const auto count = static_cast<std::int64_t>(std::ceil((v.gate + tb.envelope.release) * sr));
  const auto size = static_cast<std::int64_t>(out.size());
  // The first noise value is drawn whatever the wave, so even a sine moves the shared random
  // source on by one.
  double phase = 0, low = 0, low2 = 0, held = noise.Range(-1.0f, 1.0f);
  std::optional<InstrumentVoice> instrument;
  if (IsInstrument(tb.wave)) instrument.emplace(tb.wave, v.from, sampleRate, noise);
  const double filterA = tb.cutoff > 0 ? 1 - std::exp(-kTwoPi * tb.cutoff / sr) : 1;
  for (std::int64_t i = 0; i < count; ++i) {
    std::int64_t at = startIndex + i;
    if (at >= size) {
      if (!wrap || size == 0) break;
      at %= size;
    }
    const double t = i / sr;
    double f = v.from;
    if (v.to > 0 && v.gate > 0) {
      // Held at 1 past the gate, so the release stays at the final pitch. Halfway from 200 to 800
      // Hz the exponential sweep is at 400, the linear one at 500.
      const double k = std::min(t / v.gate, 1.0);
      f = v.exponential ? v.from * std::pow(v.to / v.from, k) : v.from + (v.to - v.from) * k;
    }
    double x = 0;
    switch (tb.wave) {
      case Wave::Sine: x = std::sin(kTwoPi * phase); break;
      case Wave::Square: x = phase < tb.duty ? 1 : -1; break;
      case Wave::Saw: x = 2 * phase - 1; break;
      case Wave::Triangle: x = 1 - 4 * std::fabs(phase - 0.5); break;
      case Wave::Noise: x = held; break;
      default: x = instrument->Next(f); break;
    }
    phase += f / sr;
    if (phase >= 1) {
      phase -= std::floor(phase);
      // Noise holds each value for one period: low frequencies rumble, high ones hiss.
      if (tb.wave == Wave::Noise) held = noise.Range(-1.0f, 1.0f);
    }
    // From half the sample rate up, a fresh value for each sample, as the periods alone would
    // still repeat some.
    if (tb.wave == Wave::Noise && f * 2 >= sr) held = noise.Range(-1.0f, 1.0f);
    x *= EnvelopeAt(tb.envelope, t, v.gate) * tb.gain;
    if (tb.filter != FilterKind::None) {
      low += filterA * (x - low);
      x = tb.filter == FilterKind::LowPass ? low : x - low;
      if (tb.poles > 1) {
        low2 += filterA * (x - low2);
        x = tb.filter == FilterKind::LowPass ? low2 : x - low2;
      }
    }
    out[static_cast<std::size_t>(at)] += x;
    if (tb.reverb > 0) bus.send[static_cast<std::size_t>(at)] += x * tb.reverb;
  }
}

double KeyFrequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

}  // namespace

std::vector<float> RenderRecipe(const SoundRecipe& recipe) {
  const auto frames = static_cast<std::size_t>(std::llround(recipe.length * recipe.sampleRate));
  Bus bus{std::vector<double>(frames, 0.0), std::vector<double>(frames, 0.0)};
  Random noise(recipe.seed);
  for (const Layer& layer : recipe.layers) {
    // A negative length means up to the recipe's end, less the release: a 2 s recipe with start
    // 0.5 and release 0.3 leaves a gate of 1.2.
    const double gate = layer.length >= 0
                            ? layer.length
                            : std::max(0.0, recipe.length - layer.start -
                                                static_cast<double>(layer.timbre.envelope.release));
    AddVoice(
        bus, recipe.sampleRate,
        {&layer.timbre, layer.frequency, layer.sweepTo, layer.exponentialSweep, layer.start, gate},
        noise, false);
  }
  if (recipe.hasSequence) {
    const double beat = 60.0 / recipe.sequence.bpm;
    for (const SequenceTrack& track : recipe.sequence.tracks) {
      double at = 0;
      for (const Note& n : track.notes) {
        const double seconds = n.beats * beat;
        // A negative key is a rest: nothing sounds, but the time still moves on.
        if (n.key >= 0) {
          const double f = KeyFrequency(n.key);
          AddVoice(bus, recipe.sampleRate, {&track.timbre, f, 0, false, at, seconds * kNoteGate},
                   noise, true);
        }
        at += seconds;
      }
    }
  }
  std::vector<double>& mix = bus.dry;
  if (recipe.room.decay > 0) {
    ApplyRoom(bus.send, recipe.room, recipe.sampleRate, recipe.loops());
    for (std::size_t i = 0; i < frames; ++i) mix[i] += bus.send[i];
  }
  ApplyLowPass(mix, recipe.lowpass, recipe.sampleRate, recipe.loops());
  double loudest = 0;
  for (double v : mix) loudest = std::max(loudest, std::fabs(v));
  const double scale = loudest > 0 ? recipe.peak / loudest : 0;
  std::vector<float> out(frames);
  for (std::size_t i = 0; i < frames; ++i) out[i] = static_cast<float>(mix[i] * scale);
  return out;
}

std::shared_ptr<const AudioClip> SynthesiseClip(const SoundRecipe& recipe) {
  return ClipFromSamples(recipe.name, recipe.sampleRate, RenderRecipe(recipe));
}

std::shared_ptr<const AudioClip> ClipFromSamples(const std::string& name, int sampleRate,
                                                 const std::vector<float>& samples) {
  // Clamping comes before the scaling so that no value leaves the 16-bit range; -1 becomes -32767
  // and 0.5 becomes 16384.
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    pcm[i] =
        std::isfinite(samples[i])
            ? static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f))
            : std::int16_t{0};
  return std::make_shared<AudioClip>(name, sampleRate, 1, std::move(pcm));
}

bool WriteWav(const std::string& path, const AudioClip& clip) {
  // Its samples went into a backend's buffer: an empty file would pass for the sound.
  if (clip.frames() > 0 && !clip.hasSamples()) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const auto& s = clip.samples();
  const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
  auto u32 = [&](std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  std::fwrite("RIFF", 1, 4, f);
  // Bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's header,
  // then the samples.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  u32(rate * channels * 2);
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  for (std::int16_t v : s) u16(static_cast<std::uint16_t>(v));
  const bool ok = std::ferror(f) == 0;
  // fclose comes first in the test so the file is closed even after a failed write; it can fail
  // itself when the last buffered bytes cannot be written.
  return std::fclose(f) == 0 && ok;
}

}  // namespace engine
