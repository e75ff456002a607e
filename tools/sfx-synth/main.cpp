// sfx-synth RECIPE.json OUT.wav: renders a sound recipe to a 16-bit WAV file, the same bytes
// every time. Exits 1 with one line per problem when the recipe is broken.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sfx-synth RECIPE.json OUT.wav\n");
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  std::ifstream file(in, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "sfx-synth: cannot read %s\n", in.c_str());
    return 1;
  }
  std::ostringstream text;
  text << file.rdbuf();
  auto result = engine::ReadSoundRecipe(text.str(), engine::ClipNameFromPath(out));
  if (!result.errors.empty()) {
    for (const auto& e : result.errors) std::fprintf(stderr, "%s: %s\n", in.c_str(), e.c_str());
    return 1;
  }
  const auto clip = engine::SynthesiseClip(result.recipe);
  // Write beside the target and rename, so a stopped build never leaves half a file.
  const std::string partial = out + ".part";
  if (!engine::WriteWav(partial, *clip) || std::rename(partial.c_str(), out.c_str()) != 0) {
    std::remove(partial.c_str());
    std::fprintf(stderr, "sfx-synth: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
