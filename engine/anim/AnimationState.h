#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonPose.h"

namespace engine {

/// One animation playing (or waiting to play) on a track.
struct TrackEntry {
  const AnimationData* animation = nullptr;
  bool loop = false;
  /// Seconds into the animation; below zero while a delayed first entry waits.
  float time = 0;
  /// For a queued entry: the time of the entry before it at which this one takes over.
  float startAt = 0;
  /// Seconds over which this entry fades in over the one it replaced.
  float mixDuration = 0;
  float mixTime = 0;
  /// The entry being faded out while this one fades in; it keeps playing meanwhile.
  std::unique_ptr<TrackEntry> mixingFrom;
  int completions = 0;
  /// Has been advanced from its start: events at time 0 are behind it.
  bool started = false;
};

/// What happened during an Update, for the caller to hand on once the state is consistent.
struct AnimationNotice {
  enum class Kind { Complete, Event } kind;
  int track;
  std::string animation;
  SkeletonEvent event;  // Kind::Event only
};

/// Tracks of animations over one skeleton: the current entry per track, a queue behind it,
/// and the cross-fade from the entry it replaced. Higher tracks are applied over lower ones.
/// Plain data, no engine objects: SkeletonAnimation wraps it in a component.
class AnimationState {
 public:
  /// Cross-fade time for every change of animation on a track that is already playing.
  float defaultMix = 0.2f;

  /// Replaces the track's animation (and clears its queue). The old one fades out over
  /// defaultMix; on an empty track the new one starts at once.
  void SetAnimation(int track, const AnimationData* animation, bool loop);
  /// Queues an animation behind the track's last one. delay > 0: it takes over `delay` seconds
  /// after the one before it started; delay <= 0: when the one before it completes (its end,
  /// or for a loop the end of the pass it is in) plus `delay`. On an empty track it starts at
  /// once, or after `delay` when that is positive.
  void AddAnimation(int track, const AnimationData* animation, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();

  const TrackEntry* Current(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }
  std::size_t QueuedCount(int track) const;

  /// Advances every track by `delta` seconds, starts queued entries whose time has come and
  /// appends what completed and which events passed to `notices`.
  void Update(float delta, std::vector<AnimationNotice>& notices);
  /// Poses `pose` from the setup pose and every track (updates the locals, not the matrices).
  void Apply(SkeletonPose& pose);

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::deque<std::unique_ptr<TrackEntry>> queue;
  };

  Track& TrackAt(int track);
  void StartNext(Track& track);
  void Advance(int trackIndex, TrackEntry& entry, float delta, bool notify,
               std::vector<AnimationNotice>& notices);
  void Pose(const TrackEntry& entry, const std::vector<BoneLocal>& base, const SkeletonData& data,
            std::vector<BoneLocal>& out, int depth);

  std::vector<Track> tracks_;
  // Scratch poses, one pair per level of nested fades, kept between frames.
  std::vector<std::vector<BoneLocal>> scratch_;
  std::vector<BoneLocal> base_;
};

}  // namespace engine
