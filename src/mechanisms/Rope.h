#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// How a rope picks the sprite of each segment from its list.
enum class RopeSegmentsMode { RoundRobin = 0, Random = 1 };
/// What a rope does when its segments do not fit its length exactly.
enum class RopeOverflowMode { Round = 0, Shrink = 1, Extend = 2 };

/// A rope as the level was built with it: its segment sprites, how they hang and the points it
/// runs through. The segments were laid out when the level was made, so at run time this only
/// carries the description along.
class Rope : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> SegmentsPrefabs;
  RopeSegmentsMode SegmentsMode = RopeSegmentsMode::RoundRobin;
  RopeOverflowMode OverflowMode = RopeOverflowMode::Round;
  bool useBendLimit = true;
  /// Degrees one segment may turn against the next.
  int bendLimit = 45;
  bool HangFirstSegment = false;
  engine::Vec2 FirstSegmentConnectionAnchor;
  engine::Vec2 LastSegmentConnectionAnchor;
  bool HangLastSegment = false;
  /// How much neighbouring segments overlap, as a share of a segment's length.
  float overlapFactor = 0;
  /// The points the rope runs through, in the object's local space.
  std::vector<engine::Vec3> nodes{{-3, 0, 0}, {3, 0, 0}};
  bool EnablePhysics = true;

  void Fields(engine::FieldVisitor& v) {
    v("SegmentsPrefabs", SegmentsPrefabs);
    v("SegmentsMode", SegmentsMode);
    v("OverflowMode", OverflowMode);
    v("useBendLimit", useBendLimit);
    v("bendLimit", bendLimit);
    v("HangFirstSegment", HangFirstSegment);
    v("FirstSegmentConnectionAnchor", FirstSegmentConnectionAnchor);
    v("LastSegmentConnectionAnchor", LastSegmentConnectionAnchor);
    v("HangLastSegment", HangLastSegment);
    v("overlapFactor", overlapFactor);
    v("nodes", nodes);
    v("EnablePhysics", EnablePhysics);
  }
};

}  // namespace game

template <>
struct engine::EnumNames<game::RopeSegmentsMode> {
  static constexpr std::pair<game::RopeSegmentsMode, const char*> kValues[] = {
      {game::RopeSegmentsMode::RoundRobin, "RoundRobin"},
      {game::RopeSegmentsMode::Random, "Random"}};
};

template <>
struct engine::EnumNames<game::RopeOverflowMode> {
  static constexpr std::pair<game::RopeOverflowMode, const char*> kValues[] = {
      {game::RopeOverflowMode::Round, "Round"},
      {game::RopeOverflowMode::Shrink, "Shrink"},
      {game::RopeOverflowMode::Extend, "Extend"}};
};
