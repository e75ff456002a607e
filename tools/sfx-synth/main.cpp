// sfx-synth RECIPE.json OUT.wav: renders a sound recipe to a 16-bit WAV file, the same bytes
// every time. Exits 1 with one line per problem when the recipe is broken, or when the sound
// clips or its loop seam jumps (so the build stops on it).
//
// sfx-synth --report [--wavs DIR] [--out FILE] RECIPE.json...: the mix table of the clips
// (length, peak, RMS, loudness, top end, loop seam), measured on DIR/NAME.wav when given, else
// rendered afresh; written to FILE instead of the terminal when given. Exits 1 when a clip clips or
// a seam jumps.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipReport.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace {

bool ReadRecipe(const std::string& path, const std::string& name, engine::SoundRecipe& recipe) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "sfx-synth: cannot read %s\n", path.c_str());
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  auto result = engine::ReadSoundRecipe(text.str(), name);
  for (const auto& e : result.errors) std::fprintf(stderr, "%s: %s\n", path.c_str(), e.c_str());
  recipe = std::move(result.recipe);
  return result.errors.empty();
}

int Report(const std::vector<std::string>& args) {
  std::string wavs, out;
  std::vector<std::string> recipes;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--wavs" && i + 1 < args.size())
      wavs = args[++i];
    else if (args[i] == "--out" && i + 1 < args.size())
      out = args[++i];
    else
      recipes.push_back(args[i]);
  }
  engine::Log log;
  log.SetTerminalOutput(false);
  std::string table = engine::ReportHeader();
  int faults = 0;
  for (const std::string& path : recipes) {
    const std::string name = engine::ClipNameFromPath(path);
    engine::SoundRecipe recipe;
    if (!ReadRecipe(path, name, recipe)) {
      ++faults;
      continue;
    }
    auto clip = wavs.empty() ? engine::SynthesiseClip(recipe)
                             : engine::AudioClip::LoadFile(wavs + "/" + name + ".wav", log);
    if (!clip) {
      std::fprintf(stderr, "sfx-synth: no built clip for %s in %s\n", name.c_str(), wavs.c_str());
      ++faults;
      continue;
    }
    const engine::ClipStats stats = engine::MeasureClip(*clip, recipe.loops());
    table += engine::ReportRow(name, recipe.kind, stats);
    if (const std::string fault = engine::ClipFault(stats); !fault.empty()) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), fault.c_str());
      ++faults;
    }
  }
  if (out.empty()) std::fputs(table.c_str(), stdout);
  if (!out.empty()) {
    std::ofstream file(out, std::ios::binary);
    file << table;
    if (!file) {
      std::fprintf(stderr, "sfx-synth: cannot write %s\n", out.c_str());
      return 1;
    }
  }
  return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--report") == 0)
    return Report(std::vector<std::string>(argv + 2, argv + argc));
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: sfx-synth RECIPE.json OUT.wav | sfx-synth --report "
                 "[--wavs DIR] [--out FILE] RECIPE.json...\n");
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  engine::SoundRecipe recipe;
  if (!ReadRecipe(in, engine::ClipNameFromPath(out), recipe)) return 1;
  const std::vector<float> samples = engine::RenderRecipe(recipe);
  const auto clip = engine::ClipFromSamples(recipe.name, recipe.sampleRate, samples);
  for (float v : samples)
    if (!std::isfinite(v)) {
      std::fprintf(stderr, "%s: renders to a broken (not a number) sample\n", in.c_str());
      return 1;
    }
  if (const std::string fault = engine::ClipFault(engine::MeasureClip(*clip, recipe.loops()));
      !fault.empty()) {
    std::fprintf(stderr, "%s: %s\n", in.c_str(), fault.c_str());
    return 1;
  }
  // Write beside the target and rename, so a stopped build never leaves half a file.
  const std::string partial = out + ".part";
  if (!engine::WriteWav(partial, *clip) || std::rename(partial.c_str(), out.c_str()) != 0) {
    std::remove(partial.c_str());
    std::fprintf(stderr, "sfx-synth: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
