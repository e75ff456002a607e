#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Runtime;
class World;

/// A hash of the world's state: every object's name, active flags and world transform, in
/// hierarchy order. Two runs with the same seed and inputs give the same digest frame for frame.
std::uint64_t WorldDigest(const World& world);
/// The world digest plus the clocks and the random source's state.
std::uint64_t RuntimeDigest(Runtime& runtime);
std::string DigestText(std::uint64_t digest);

}  // namespace engine
