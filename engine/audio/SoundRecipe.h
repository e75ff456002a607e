#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Oscillators, then the instruments built on them: a plucked string (Karplus-Strong), a
/// mallet (decaying sine partials), a round bass, and three soft drums.
enum class Wave : std::uint8_t {
  Sine,
  Square,
  Saw,
  Triangle,
  Noise,
  Pluck,
  Mallet,
  Bass,
  Kick,
  Shaker,
  Woodblock
};
enum class FilterKind : std::uint8_t { None, LowPass, HighPass };

/// What a clip is for; the mix keeps each kind within its own loudness band.
enum class SoundKind : std::uint8_t { Effect, Ui, Ambience, Music, Footstep };

/// Attack, decay and release in seconds; sustain is a level 0..1 held until the gate closes.
struct Envelope {
  float attack = 0.005f, decay = 0, sustain = 1, release = 0.01f;
};

/// What a voice sounds like: the oscillator, its loudness over time and a simple filter.
struct Timbre {
  Wave wave = Wave::Sine;
  /// Square waves: the fraction of each period spent high.
  float duty = 0.5f;
  float gain = 1;
  Envelope envelope;
  FilterKind filter = FilterKind::None;
  float cutoff = 0;  // Hz
  /// 1: 6 dB per octave; 2: 12 dB per octave, for a softer top end.
  int poles = 1;
  /// Share of the voice sent to the recipe's room.
  float reverb = 0;
};

/// A small room: a reverb that voices are sent to by their "reverb" share. Off at decay 0.
struct Room {
  float decay = 0;    // seconds for the tail to fall by 60 dB
  float size = 1;     // scales the room's delays
  float damp = 5000;  // Hz: the tail loses its top above this
};

/// One sound made of a tone (or noise) with a pitch sweep, placed in time.
struct Layer {
  Timbre timbre;
  float frequency = 440;
  /// Sweeps to this frequency over the layer's gate; 0 keeps the pitch.
  float sweepTo = 0;
  bool exponentialSweep = true;
  float start = 0;
  /// How long the gate is held, seconds; release comes after it. Below 0: up to the end.
  float length = -1;
};

struct Note {
  /// MIDI key number (60 is middle C); -1 is a rest.
  int key = -1;
  float beats = 1;
};

struct SequenceTrack {
  Timbre timbre;
  std::vector<Note> notes;
};

/// A short piece: note tracks over whole bars. Release tails run over the end into the
/// beginning, so the file loops without a click.
struct Sequence {
  float bpm = 120;
  int beatsPerBar = 4;
  int bars = 4;
  std::vector<SequenceTrack> tracks;

  float seconds() const { return static_cast<float>(bars * beatsPerBar) * 60.0f / bpm; }
};

/// A sound to synthesise: layers and/or a sequence, rendered to `length` seconds and scaled so
/// the loudest sample is `peak` of full scale.
struct SoundRecipe {
  std::string name;
  int sampleRate = 44100;
  float length = 0;
  float peak = 0.8f;
  std::uint64_t seed = 1;
  SoundKind kind = SoundKind::Effect;
  /// Low-pass over the whole mix (12 dB per octave), Hz; 0 keeps it as it is.
  float lowpass = 0;
  Room room;
  std::vector<Layer> layers;
  bool hasSequence = false;
  Sequence sequence;

  /// Sequences are played looping: their tails wrap round to the start.
  bool loops() const { return hasSequence; }
};

struct RecipeReadResult {
  SoundRecipe recipe;
  std::vector<std::string> errors;
};

/// Reads a recipe file (content/sounds/NAME.json):
///
///   { "sampleRate": 44100, "length": 0.2, "peak": 0.8, "seed": 1,
///     "layers": [ { "wave": "square", "duty": 0.3, "frequency": 660, "sweepTo": 990,
///                   "sweep": "exponential", "start": 0, "length": 0.08, "gain": 1,
///                   "envelope": { "attack": 0.002, "decay": 0.03, "sustain": 0.4,
///                                 "release": 0.06 },
///                   "filter": { "type": "lowpass", "cutoff": 3000 } } ],
///     "sequence": { "bpm": 120, "beatsPerBar": 4, "bars": 4,
///                   "tracks": [ { "wave": "triangle", "gain": 0.5, "envelope": { ... },
///                                 "notes": [ ["C4", 1], ["E4", 0.5], ["-", 0.5] ] } ] } }
///
/// Waves: sine, square, saw, triangle, noise, pluck, mallet, bass, kick, shaker, woodblock.
/// A filter may have "poles": 2; a voice may send a "reverb" share to the recipe's
/// "room": { "decay": 1.2, "size": 1, "damp": 5000 }. "lowpass" softens the whole mix; "kind" is
/// effect, ui, ambience, music or footstep. Without "length" a sequence sets it. Notes are a
/// letter, an optional # or b and an octave ("F#3"); "-" rests.
RecipeReadResult ReadSoundRecipe(std::string_view json, std::string_view name);

/// "C4" -> 60, "A4" -> 69; -1 for a rest ("-"), -2 when it is not a note.
int NoteKey(std::string_view note);

}  // namespace engine
