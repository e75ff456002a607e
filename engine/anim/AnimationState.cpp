#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Fades stacked deeper than this (animations changed every frame) drop their oldest entry.
constexpr int kMaxMixDepth = 4;
// A frame may start at most this many queued entries (zero-length ones would chain forever).
constexpr int kMaxStartsPerFrame = 16;
// A huge step over a short loop reports at most this many passes.
constexpr int kMaxPassesPerFrame = 64;

// The pass of a loop a time falls in, saturated: far past any real play, and never an
// out-of-range conversion however long the play or short the loop.
std::int64_t PassOf(double time, double duration) {
  constexpr double kLimit = 9e15;  // exact in a double, well inside the integer
  const double pass = std::floor(time / duration);
  if (!(pass > -kLimit)) return static_cast<std::int64_t>(-kLimit);
  if (!(pass < kLimit)) return static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(pass);
}

void TrimMixChain(TrackEntry& entry) {
  TrackEntry* e = &entry;
  for (int depth = 0; e->mixingFrom; ++depth) {
    if (depth + 1 >= kMaxMixDepth) {
      e->mixingFrom.reset();
      break;
    }
    e = e->mixingFrom.get();
  }
}

/// Where, in its own time, an entry next completes: its end, or the end of the loop pass it is in.
float TrackComplete(const TrackEntry& e) {
  const float d = e.animation->duration;
  if (d <= 0) return std::max(e.time, 0.0f);
  if (e.loop) return d * (1 + std::floor(std::max(e.time, 0.0f) / d));
  return std::max(d, e.time);
}

/// Whether an event with the same name and string sits at the animation's start.
bool KeyedAtStart(const AnimationData& a, const SkeletonEvent& e) {
  return std::any_of(a.events.begin(), a.events.end(), [&](const SkeletonEvent& other) {
    return other.time <= 0 && other.name == e.name && other.text == e.text;
  });
}

}  // namespace

AnimationState::Track& AnimationState::TrackAt(int track) {
  if (track < 0) track = 0;
  if (static_cast<std::size_t>(track) >= tracks_.size())
    tracks_.resize(static_cast<std::size_t>(track) + 1);
  return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::SetAnimation(int track, const AnimationData* animation, bool loop) {
  if (!animation) return;
  Track& t = TrackAt(track);
  t.queue.clear();
  auto entry = std::make_unique<TrackEntry>();
  entry->animation = animation;
  entry->loop = loop;
  if (t.current && t.current->time >= 0 && defaultMix > 0) {
    entry->mixDuration = defaultMix;
    entry->mixingFrom = std::move(t.current);
    TrimMixChain(*entry);
  }
  t.current = std::move(entry);
}

void AnimationState::AddAnimation(int track, const AnimationData* animation, bool loop,
                                  float delay) {
  if (!animation) return;
  Track& t = TrackAt(track);
  auto entry = std::make_unique<TrackEntry>();
  entry->animation = animation;
  entry->loop = loop;
  const TrackEntry* before = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  if (!before) {
    entry->time = delay > 0 ? -delay : 0;
    t.current = std::move(entry);
    return;
  }
  entry->startAt = delay > 0 ? delay : TrackComplete(*before) + delay;
  entry->mixDuration = defaultMix;
  t.queue.push_back(std::move(entry));
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  tracks_[static_cast<std::size_t>(track)] = Track{};
}

void AnimationState::ClearTracks() { tracks_.clear(); }

const TrackEntry* AnimationState::Current(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<std::size_t>(track)].current.get();
}

std::size_t AnimationState::QueuedCount(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return 0;
  return tracks_[static_cast<std::size_t>(track)].queue.size();
}

void AnimationState::Advance(int trackIndex, TrackEntry& entry, float delta, bool notify,
                             std::vector<AnimationNotice>& notices) {
  float prev = entry.time;
  entry.time += delta;
  if (entry.mixingFrom) {
    entry.mixTime += delta;
    if (entry.mixTime >= entry.mixDuration)
      entry.mixingFrom.reset();
    else
      Advance(trackIndex, *entry.mixingFrom, delta, false, notices);
  }
  if (entry.time < 0) return;  // still waiting out its delay
  prev = std::max(prev, 0.0f);
  if (!notify) return;

  const AnimationData& a = *entry.animation;
  const float d = a.duration;
  const float now = entry.time;
  // Events are due in (prev, now], and at time 0 on the very first step.
  const bool fresh = !entry.started;
  entry.started = true;
  auto due = [&](float at) { return (fresh ? at >= prev : at > prev) && at <= now; };
  auto event = [&](const SkeletonEvent& e) {
    notices.push_back({AnimationNotice::Kind::Event, trackIndex, a.name, e});
  };
  auto complete = [&] {
    ++entry.completions;
    notices.push_back({AnimationNotice::Kind::Complete, trackIndex, a.name, {}});
  };

  if (entry.loop && d > 0) {
    const auto firstPass = PassOf(prev, d);
    const auto lastPass = std::min(PassOf(now, d), firstPass + kMaxPassesPerFrame);
    for (auto pass = firstPass; pass <= lastPass; ++pass) {
      const float start = static_cast<float>(pass) * d;
      // An event at the very end of a loop fires as the pass ends (not when a fresh entry
      // starts); the same event keyed at the start as well is one moment, so it fires once.
      for (const SkeletonEvent& e : a.events)
        if (!(e.time >= d && KeyedAtStart(a, e)) && due(start + e.time)) event(e);
      if (start + d <= now && entry.completions < pass + 1) complete();
    }
    return;
  }
  // Played once: its events and its completion come once.
  if (entry.completions > 0) return;
  for (const SkeletonEvent& e : a.events)
    if (due(e.time)) event(e);
  if (now >= d) complete();
}

void AnimationState::StartNext(Track& track) {
  auto next = std::move(track.queue.front());
  track.queue.pop_front();
  next->time = 0;
  next->mixTime = 0;
  if (next->mixDuration > 0) {
    next->mixingFrom = std::move(track.current);
    TrimMixChain(*next);
  }
  track.current = std::move(next);
}

void AnimationState::Update(float delta, std::vector<AnimationNotice>& notices) {
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    if (!t.current) continue;
    const int index = static_cast<int>(i);
    Advance(index, *t.current, delta, true, notices);
    for (int starts = 0; starts < kMaxStartsPerFrame && !t.queue.empty() &&
                         t.current->time >= t.queue.front()->startAt;
         ++starts) {
      const float leftover = t.current->time - t.queue.front()->startAt;
      StartNext(t);
      // The part of this frame after the switch belongs to the new entry.
      Advance(index, *t.current, leftover, true, notices);
    }
  }
}

void AnimationState::Pose(const TrackEntry& entry, const std::vector<BoneLocal>& base,
                          const SkeletonData& data, std::vector<BoneLocal>& out, int depth) {
  std::vector<BoneLocal>& to = scratch_[static_cast<std::size_t>(2 * depth)];
  to = base;
  if (entry.time >= 0) ApplyAnimation(data, *entry.animation, entry.time, entry.loop, to);
  if (entry.mixingFrom && entry.mixDuration > 0) {
    std::vector<BoneLocal>& from = scratch_[static_cast<std::size_t>(2 * depth + 1)];
    Pose(*entry.mixingFrom, base, data, from, depth + 1);
    MixPoses(from, to, entry.mixTime / entry.mixDuration, out);
  } else {
    out = to;
  }
}

void AnimationState::Apply(SkeletonPose& pose) {
  const SkeletonData& data = pose.data();
  SetupPose(data, base_);
  if (scratch_.size() < 2 * kMaxMixDepth + 2) scratch_.resize(2 * kMaxMixDepth + 2);
  for (Track& t : tracks_) {
    if (!t.current) continue;
    Pose(*t.current, base_, data, pose.locals(), 0);
    base_ = pose.locals();
  }
  pose.locals() = base_;
}

}  // namespace engine
