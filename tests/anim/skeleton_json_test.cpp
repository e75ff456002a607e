/*
 * Feeds JSON text to ReadSkeleton and checks both sides of its contract: a broken rig gives null
 * data plus error lines that say why, and a good one gives a skeleton with no errors. Most inputs
 * are inline strings that each break one rule; the creature rig is read from the source tree, so
 * an edit to that content file can fail a test here. The last test covers what the reader fills in
 * or reorders by itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "AnimFixture.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, so a wrong path shows up later as a failed parse.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct BrokenCase {
  const char* json;
  // Matching a fragment leaves the rest of the message free to change, but rewording this part
  // breaks the case.
  const char* error;  // a part of one of the error lines
};

TEST(SkeletonJson, BrokenRigsGiveNoSkeletonAndSayWhy) {
  const BrokenCase cases[] = {
      {"{ not json", "not a JSON object"},
      {R"({"bones": []})", "non-empty \"bones\""},
      {R"({"bones": [ {"name": "a"}, {"name": "a"} ]})", "used twice"},
      {R"({"bones": [ {"name": "b", "parent": "a"}, {"name": "a"} ]})",
       "not a bone listed before it"},
      {R"({"bones": [ {"name": "a", "length": -1} ]})", "must not be negative"},
      {R"({"bones": [ {"name": "a", "x": "1"} ]})", "must be a number"},
      {R"({"bones": [ {"name": "a"} ], "slots": [ {"name": "s", "bone": "zz"} ]})", "bone 'zz'"},
      {R"({"bones": [ {"name": "a"} ], "slots": [ {"name": "s", "bone": "a", "color": "red"} ]})",
       "#rrggbb"},
      {R"({"bones": [ {"name": "a"} ], "animations": { "x": { "bones": { "q": {} } } }})",
       "no such bone"},
      {R"({"bones": [ {"name": "a"} ], "animations": { "x": { "bones": { "a": { "rotate": [
          {"time": 0.5, "value": 1}, {"time": 0.5, "value": 2} ] } } } }})",
       "not later"},
      {R"({"bones": [ {"name": "a"} ], "animations": { "x": { "bones": { "a": { "rotate": [
          {"time": 0, "value": 1, "curve": "wobbly"} ] } } } }})",
       "unknown curve"},
      {R"({"bones": [ {"name": "a"} ], "animations": { "x": { "bones": { "a": { "rotate": [
          {"time": 0, "value": 1, "curve": [2, 0, 0.5, 1]} ] } } } }})",
       "x values must lie in 0..1"},
      {R"({"bones": [ {"name": "a"} ], "animations": { "x": { "bones": { "a": { "spin": [] } } } }})",
       "unknown timeline"},
      {R"({"bones": [ {"name": "a"} ], "animations": { "x": { "duration": 0.5,
          "events": [ {"time": 1, "name": "late"} ] } }})",
       "ends before the last key"},
  };
  for (const auto& c : cases) {
    auto r = engine::ReadSkeleton(c.json);
    EXPECT_EQ(r.data, nullptr) << c.json;
    bool found = false;
    // A rig may report several errors, so the expected fragment can be in any of them, not just
    // the first.
    for (const auto& e : r.errors) found = found || e.find(c.error) != std::string::npos;
    EXPECT_TRUE(found) << c.json << "\nfirst error: " << (r.errors.empty() ? "" : r.errors.front());
  }
}

TEST(SkeletonJson, TheCreatureRigIsValidAndHasItsTwoBones) {
  auto r = engine::ReadSkeleton(Read(REX_SOURCE_DIR "/content/skeletons/creature.json"));
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  ASSERT_NE(r.data, nullptr);
  EXPECT_EQ(r.data->bones.size(), 2u);
  EXPECT_NE(r.data->FindAnimation("idle"), nullptr);
  EXPECT_NE(r.data->FindAnimation("nod"), nullptr);
  // rfind with position 0 can match only at the start, which makes this a prefix test: each sprite
  // name must begin with "creature/".
  for (const auto& slot : r.data->slots) EXPECT_EQ(slot.sprite.rfind("creature/", 0), 0u);
}

// No duration is given, so it comes from the latest key: the rotate key at 0.75 s, past the last
// event at 0.5 s. The events are listed out of order on purpose, and the one at 0.25 s must end up
// first.
TEST(SkeletonJson, DurationDefaultsToTheLastKeyAndEventsAreSorted) {
  auto r = engine::ReadSkeleton(R"({"bones": [ {"name": "a"} ], "animations": { "x": {
      "bones": { "a": { "rotate": [ {"time": 0}, {"time": 0.75, "value": 3} ] } },
      "events": [ {"time": 0.5, "name": "second"}, {"time": 0.25, "name": "first"} ] } }})");
  ASSERT_TRUE(r.data);
  const auto& x = r.data->animations[0];
  EXPECT_FLOAT_EQ(x.duration, 0.75f);
  EXPECT_EQ(x.events[0].name, "first");
}

}  // namespace
