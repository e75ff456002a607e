#pragma once

#include <string>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class AudioClip;

/// What the mix check measures of a built clip.
struct ClipStats {
  double seconds = 0;
  double peakDb = -120;  // dBFS of the loudest sample
  double rmsDb = -120;   // dBFS over the whole clip
  /// Loudness: the loudest 400 ms window (100 ms steps, silence after a shorter clip) of the
  /// K-weighted signal, in dB relative to full scale (LUFS-like, without gating).
  double loudness = -120;
  /// Share of the energy above 5 kHz, dB: the top end a child hears as harsh.
  double topDb = -120;
  /// How far the step from the last sample back to the first goes past the largest step within
  /// 1024 samples of it, in 16-bit steps: a click stands out of the sound around it, while noise
  /// or a high tone take big steps everywhere. 0 for a seamless loop and a clip that does not loop.
  int seamLsb = 0;
  bool loops = false;
  /// A sample at full scale (0 dBFS) or a broken one.
  bool clipped = false;
};

ClipStats MeasureClip(const AudioClip& clip, bool loops);

/// Largest seam step a loop may take, 16-bit steps.
constexpr int kMaxSeamLsb = 10;

/// The loudness each kind keeps to (dB, see ClipStats::loudness).
struct LoudnessBand {
  double low, high;
};
LoudnessBand BandOf(SoundKind kind);
const char* KindName(SoundKind kind);

/// One line naming what is wrong with the clip for the build (clipping, a seam), or "".
std::string ClipFault(const ClipStats& stats);

/// The report's table: a header, then one row per clip.
std::string ReportHeader();
std::string ReportRow(const std::string& name, SoundKind kind, const ClipStats& stats);

}  // namespace engine
