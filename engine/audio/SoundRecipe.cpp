/*
 * Turns recipe JSON into a SoundRecipe and gathers problems as it goes instead of stopping at the
 * first. ReadSoundRecipe parses the text, reads the top-level fields and passes the lists to
 * ReadLayers and ReadSequence, which share ReadTimbre for how a voice sounds; NoteKey translates
 * note names. They report through one JsonReader built on the result's error list. A recipe with
 * errors still comes back partly filled, so callers have to look at the errors before using it.
 */
#include "engine/audio/SoundRecipe.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/JsonParse.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Reads the fields that layers and sequence tracks have in common; the where text labels its
// errors. A wave that is not recognised is reported and leaves the default sine.
Timbre ReadTimbre(JsonReader& r, const Json& o, const std::string& where) {
  Timbre t;
  if (auto it = o.find("wave"); it != o.end()) {
    const std::string w = it->is_string() ? it->get<std::string>() : "";
    if (w == "sine")
      t.wave = Wave::Sine;
    else if (w == "square")
      t.wave = Wave::Square;
    else if (w == "saw")
      t.wave = Wave::Saw;
    else if (w == "triangle")
      t.wave = Wave::Triangle;
    else if (w == "noise")
      t.wave = Wave::Noise;
    else if (w == "pluck")
      t.wave = Wave::Pluck;
    else if (w == "mallet")
      t.wave = Wave::Mallet;
    else if (w == "bass")
      t.wave = Wave::Bass;
    else if (w == "kick")
      t.wave = Wave::Kick;
    else if (w == "shaker")
      t.wave = Wave::Shaker;
    else if (w == "woodblock")
      t.wave = Wave::Woodblock;
    else
      r.Error(where,
              "\"wave\" must be sine, square, saw, triangle, noise, pluck, mallet, bass, kick, "
              "shaker or woodblock");
  }
  t.duty = r.Number(o, "duty", 0.5f, where, 0.01f, 0.99f);
  t.gain = r.Number(o, "gain", 1, where, 0, 16);
  if (auto it = o.find("envelope"); it != o.end()) {
    if (!it->is_object()) {
      r.Error(where, "\"envelope\" must be an object");
    } else {
      // The struct's own values serve as fallbacks, so an envelope may give only some fields: with
      // just "release" written, attack stays 0.005 and sustain 1.
      t.envelope.attack = r.Number(*it, "attack", t.envelope.attack, where, 0, 30);
      t.envelope.decay = r.Number(*it, "decay", t.envelope.decay, where, 0, 30);
      t.envelope.sustain = r.Number(*it, "sustain", t.envelope.sustain, where, 0, 1);
      t.envelope.release = r.Number(*it, "release", t.envelope.release, where, 0, 30);
    }
  }
  if (auto it = o.find("filter"); it != o.end()) {
    if (!it->is_object()) {
      r.Error(where, "\"filter\" must be an object");
    } else {
      const auto type = it->value("type", std::string());
      if (type == "lowpass")
        t.filter = FilterKind::LowPass;
      else if (type == "highpass")
        t.filter = FilterKind::HighPass;
      else
        r.Error(where, "filter \"type\" must be lowpass or highpass");
      // A filter without a cutoff gets 1000 Hz here, not the 0 that a Timbre starts with.
      t.cutoff = r.Number(*it, "cutoff", 1000, where, 1, 40000);
      // The cast drops the fraction, so 1.5 poles count as 1.
      t.poles = static_cast<int>(r.Number(*it, "poles", 1, where, 1, 2));
    }
  }
  t.reverb = r.Number(o, "reverb", 0, where, 0, 1);
  return t;
}

// Appends one layer per object in the list. An entry that is not an object is reported and
// skipped, and reading goes on with the next.
void ReadLayers(JsonReader& r, const Json& list, SoundRecipe& recipe) {
  if (!list.is_array()) {
    r.Error("recipe", "\"layers\" must be a list");
    return;
  }
  for (const Json& l : list) {
    const std::string where = Format("layer {0}", recipe.layers.size());
    if (!l.is_object()) {
      r.Error(where, "must be an object");
      continue;
    }
    Layer layer;
    layer.timbre = ReadTimbre(r, l, where);
    layer.frequency = r.Number(l, "frequency", 440, where, 1, 48000);
    layer.sweepTo = r.Number(l, "sweepTo", 0, where, 0, 20000);
    const auto sweep = l.value("sweep", std::string("exponential"));
    if (sweep == "linear")
      layer.exponentialSweep = false;
    else if (sweep != "exponential")
      r.Error(where, "\"sweep\" must be linear or exponential");
    layer.start = r.Number(l, "start", 0, where, 0, 600);
    // A missing length becomes -1, the mark for a gate held to the end of the clip, which differs
    // from a written 0.
    layer.length = r.Number(l, "length", -1, where, 0, 600);
    recipe.layers.push_back(layer);
  }
}

void ReadSequence(JsonReader& r, const Json& s, SoundRecipe& recipe) {
  if (!s.is_object()) {
    r.Error("recipe", "\"sequence\" must be an object");
    return;
  }
  // Set before the tracks are checked, so a sequence without a usable track list still supplies
  // the fallback length and is not reported a second time as missing.
  recipe.hasSequence = true;
  Sequence& seq = recipe.sequence;
  seq.bpm = r.Number(s, "bpm", 120, "sequence", 20, 400);
  seq.beatsPerBar = static_cast<int>(r.Number(s, "beatsPerBar", 4, "sequence", 1, 16));
  seq.bars = static_cast<int>(r.Number(s, "bars", 4, "sequence", 1, 64));
  auto tracks = s.find("tracks");
  if (tracks == s.end() || !tracks->is_array()) {
    r.Error("sequence", "needs a \"tracks\" list");
    return;
  }
  // The room each track has: 4 bars of 4 beats give 16. Tracks are measured against it separately,
  // since each starts at the first beat.
  const float totalBeats = static_cast<float>(seq.bars * seq.beatsPerBar);
  for (const Json& t : *tracks) {
    const std::string where = Format("sequence track {0}", seq.tracks.size());
    if (!t.is_object()) {
      r.Error(where, "must be an object");
      continue;
    }
    SequenceTrack track;
    track.timbre = ReadTimbre(r, t, where);
    auto notes = t.find("notes");
    if (notes == t.end() || !notes->is_array()) {
      r.Error(where, "needs a \"notes\" list");
      continue;
    }
    float beats = 0;
    for (const Json& n : *notes) {
      if (!n.is_array() || n.size() != 2 || !n[0].is_string() || !n[1].is_number()) {
        r.Error(where, "a note is [\"C4\", beats]");
        continue;
      }
      Note note;
      note.key = NoteKey(n[0].get<std::string>());
      note.beats = n[1].get<float>();
      // -1 is a rest and valid, so only the -2 of an unreadable name is an error. The note is
      // stored even then and its beats still count towards the track's total.
      if (note.key < -1) r.Error(where, "\"" + n[0].get<std::string>() + "\" is not a note");
      if (note.beats <= 0) r.Error(where, "a note lasts a positive number of beats");
      beats += note.beats;
      track.notes.push_back(note);
    }
    // Notes may fill less than the bars but not more. The small margin absorbs rounding from
    // adding fractions such as thirds of a beat.
    if (beats > totalBeats + 1e-4f)
      r.Error(where, Format("its notes last {0} beats, longer than the {1} of the bars", beats,
                            totalBeats));
    seq.tracks.push_back(std::move(track));
  }
}

}  // namespace

// Works from left to right: letter, optional accidental, one octave digit. "F#3" starts at 5, the
// sharp makes it 6, and octave 3 adds 48, giving 54. Valid notes run from 11 ("Cb0") to 120
// ("B#8"), so they never collide with the two negative results.
int NoteKey(std::string_view note) {
  if (note == "-" || note == "rest") return -1;
  if (note.size() < 2) return -2;
  // Semitones above C, indexed from A: octaves begin at C, which is why A holds 9 and C holds 0.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = note[0];
  if (letter < 'A' || letter > 'G') return -2;
  int key = kSemitones[letter - 'A'];
  std::size_t i = 1;
  if (note[i] == '#') {
    ++key;
    ++i;
  } else if (note[i] == 'b') {
    --key;
    ++i;
  }
  // Exactly one character must be left. The length is tested first, so "C#" is turned down before
  // the digit past its end would be read.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return -2;
  // MIDI puts C4 at 60, one octave above 4 * 12, hence the extra 1.
  return key + (note[i] - '0' + 1) * 12;
}

RecipeReadResult ReadSoundRecipe(std::string_view json, std::string_view name) {
  RecipeReadResult result;
  JsonReader r(result.errors);
  SoundRecipe& recipe = result.recipe;
  recipe.name = std::string(name);
  std::string why;
  const std::optional<Json> parsed = ParseJson(json, &why);
  if (!parsed || !parsed->is_object()) {
    // The parser's reason is added only when parsing failed; valid JSON of another type, such as a
    // list, has none. Either way the recipe keeps its defaults apart from the name.
    r.Error("recipe", parsed ? "not a JSON object" : "not a JSON object: " + why);
    return result;
  }
  const Json& root = *parsed;
  recipe.sampleRate = static_cast<int>(r.Number(root, "sampleRate", 44100, "recipe", 8000, 96000));
  recipe.peak = r.Number(root, "peak", 0.8f, "recipe", 0.01f, 1);
  if (auto it = root.find("seed"); it != root.end()) {
    // The JSON library stores -1 as signed and 1.0 as a float, so both are refused and the seed
    // stays 1.
    if (it->is_number_unsigned())
      recipe.seed = it->get<std::uint64_t>();
    else
      r.Error("recipe", "\"seed\" must be a whole number");
  }
  if (auto it = root.find("kind"); it != root.end()) {
    const std::string k = it->is_string() ? it->get<std::string>() : "";
    if (k == "effect")
      recipe.kind = SoundKind::Effect;
    else if (k == "ui")
      recipe.kind = SoundKind::Ui;
    else if (k == "ambience")
      recipe.kind = SoundKind::Ambience;
    else if (k == "music")
      recipe.kind = SoundKind::Music;
    else if (k == "footstep")
      recipe.kind = SoundKind::Footstep;
    else
      r.Error("recipe", "\"kind\" must be effect, ui, ambience, music or footstep");
  }
  recipe.lowpass = r.Number(root, "lowpass", 0, "recipe", 0, 40000);
  if (auto it = root.find("room"); it != root.end()) {
    if (!it->is_object()) {
      r.Error("recipe", "\"room\" must be an object");
    } else {
      // A recipe without a room has decay 0, so no reverb; an empty room object gets decay 1 and
      // turns it on.
      recipe.room.decay = r.Number(*it, "decay", 1, "room", 0, 10);
      recipe.room.size = r.Number(*it, "size", 1, "room", 0.2f, 3);
      recipe.room.damp = r.Number(*it, "damp", 5000, "room", 100, 40000);
    }
  }
  if (auto it = root.find("layers"); it != root.end()) ReadLayers(r, *it, recipe);
  if (auto it = root.find("sequence"); it != root.end()) ReadSequence(r, *it, recipe);
  // Needs the sequence to have been read already. At 120 bpm, 4 bars of 4 beats last 16 * 60 / 120
  // = 8 seconds.
  const float fallback = recipe.hasSequence ? recipe.sequence.seconds() : 0;
  recipe.length = r.Number(root, "length", fallback, "recipe", 0, 60);
  // Catches recipes made of layers alone that give no length, since their fallback is 0.
  if (recipe.length <= 0) r.Error("recipe", "needs a positive \"length\" (or a sequence)");
  if (recipe.layers.empty() && !recipe.hasSequence)
    r.Error("recipe", "needs \"layers\" or a \"sequence\"");
  return result;
}

}  // namespace engine
