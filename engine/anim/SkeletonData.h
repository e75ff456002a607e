#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/core/Math.h"

namespace engine {

/// A bone of the rig in its rest (setup) pose, relative to its parent. Units are the
/// skeleton's own (world units once the skeleton's object has scale 1); angles in degrees.
struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for a root
  float length = 0;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

/// A drawn piece: one sprite attached to a bone, as a rectangle centred at (x, y) in the bone's
/// space. Slots draw in the order they are listed (later on top).
struct SlotData {
  std::string name;
  int bone = 0;
  /// Sprite name as the atlases know it ("creature/body"); empty draws nothing.
  std::string sprite;
  float x = 0, y = 0, rotation = 0, width = 1, height = 1;
  Color color = Color::White();
};

struct FloatKey {
  float time = 0;
  float value = 0;
  Curve curve;  // towards the next key
};

struct Vec2Key {
  float time = 0;
  float x = 0, y = 0;
  Curve curve;
};

/// Keys of one bone. Rotation adds to the rest rotation, translation to the rest position, and
/// scale multiplies the rest scale, so an animation made for one rig stays relative to its pose.
struct BoneTimeline {
  int bone = 0;
  std::vector<FloatKey> rotate;
  std::vector<Vec2Key> translate;
  std::vector<Vec2Key> scale;
};

/// A named moment in an animation, handed to the event callback when playback passes it.
struct SkeletonEvent {
  float time = 0;
  std::string name;
  std::string text;
  int intValue = 0;
  float floatValue = 0;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SkeletonEvent> events;  // by time
};

/// A rig and its animations, as read from a skeleton file; shared by every object that shows it.
struct SkeletonData {
  std::string name;
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // in draw order
  std::vector<AnimationData> animations;

  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  const AnimationData* FindAnimation(std::string_view animationName) const;
};

}  // namespace engine
