#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class AudioClip;

/// Renders a recipe to mono samples in -1..1, exactly `length * sampleRate` of them, peak at
/// the recipe's peak. The same recipe gives the same samples every time (noise comes from the
/// engine's random source seeded by the recipe).
std::vector<float> RenderRecipe(const SoundRecipe& recipe);

/// 16-bit clip of rendered samples; a broken (not a number) sample becomes silence.
std::shared_ptr<const AudioClip> ClipFromSamples(const std::string& name, int sampleRate,
                                                 const std::vector<float>& samples);

/// 16-bit clip of the rendered recipe, named after it.
std::shared_ptr<const AudioClip> SynthesiseClip(const SoundRecipe& recipe);

/// Writes a 16-bit PCM WAV file with a plain header (no dates or tool names in it, so the bytes
/// depend on the sound alone). False when the file cannot be written, or the clip's samples
/// have gone to a backend's own copy.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace engine
