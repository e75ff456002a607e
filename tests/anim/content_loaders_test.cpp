/*
 * Loads media through the engine's content services in two ways and checks what arrives. The first
 * test asks for one audio resource and one skeleton directly; the second loads a scene whose JSON
 * names both and lets the simulation start them. Each test builds its own Sim on the real data
 * folder, so the clip and the rig come from files while the scene text is inline. Sound is
 * observed through the recorded plays of the null backend.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnim.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/content/Content.h"

namespace {

engine::testing::SimOptions WithContent() {
  auto options = animtest::Fps(4);
  options.dataDir = REX_DATA_DIR;
  return options;
}

TEST(MediaServices, ResourcesDecodeClipsAndSkeletons) {
  engine::testing::Sim sim(WithContent());
  auto& content = sim.content();
  engine::Services& media = sim.services();
  EXPECT_FALSE(media.audio().realAudio());
  EXPECT_EQ(sim.runtime().Get<engine::AudioBackend>(), &media.audioBackend());

  auto asset = content.resources().Load("Audios/button_press", engine::AssetType::Audio);
  ASSERT_NE(asset, nullptr);
  auto clip = asset->object<const engine::AudioClip>();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "button_press");
  EXPECT_GT(clip->samples().size(), 0u);
  EXPECT_TRUE(asset->bytes().empty()) << "the decoded clip is kept, not its file's bytes too";
  // Compares pointers, not contents: the audio library and the resource must share one decoded
  // clip, so decoding it a second time would fail here.
  EXPECT_EQ(media.audioLibrary().Get("button_press"), clip);

  auto rig = media.animation().Skeleton("creature");
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->bones.size(), 2u);
}

TEST(MediaServices, SceneContentMakesPlayingSkeletonsAndSources) {
  engine::testing::Sim sim(WithContent());
  auto& content = sim.content();
  engine::Services& media = sim.services();
  // The lookup has to be installed before LoadNow, which finds the scene through it. Any name but
  // "media" yields nullopt.
  content.scenes().SetSceneLookup([](std::string_view name) -> std::optional<engine::SceneText> {
    if (name != "media") return std::nullopt;
    return engine::SceneText{R"({ "name": "media", "objects": [
      { "name": "Creature", "position": [1, 0],
        "components": [ { "type": "SkeletonAnimation", "skeleton": "creature",
                          "animationName": "idle", "loop": true, "timeScale": 1 },
                        { "type": "AudioSource", "clip": "button_press", "volume": 0.5,
                          "pitch": 0.9, "playOnAwake": true } ] } ] })",
                             "inline"};
  });
  ASSERT_TRUE(content.scenes().LoadNow("media"));
  // Two frames at 4 a second let the components start. The single play expected below also shows
  // that playOnAwake does not fire again on the second frame.
  sim.Step(2);
  engine::Object* creature = sim.world().Find("Creature");
  ASSERT_NE(creature, nullptr);
  auto* skeleton = creature->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->CurrentAnimation(), "idle");
  ASSERT_NE(sim.world().Find("Creature/neck"), nullptr);

  // This cast is unchecked, so it holds only while the Sim runs on the null backend.
  auto& backend = static_cast<engine::NullAudioBackend&>(media.audioBackend());
  ASSERT_EQ(backend.plays().size(), 1u);
  EXPECT_EQ(backend.plays()[0].clip, "button_press");
  EXPECT_FLOAT_EQ(backend.plays()[0].pitch, 0.9f);
  EXPECT_FLOAT_EQ(backend.plays()[0].volume, 0.5f);
}

}  // namespace
