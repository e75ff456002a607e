#pragma once

#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

/// Replaces `send` with the room's reverb of it. With `circular` the buffer is taken as a loop:
/// the tail of its end rings on into its start, as it does when the clip repeats.
void ApplyRoom(std::vector<double>& send, const Room& room, int sampleRate, bool circular);

/// A gentle low-pass (two one-pole stages, 12 dB per octave) over the buffer, circular as above.
void ApplyLowPass(std::vector<double>& samples, double cutoff, int sampleRate, bool circular);

}  // namespace engine
