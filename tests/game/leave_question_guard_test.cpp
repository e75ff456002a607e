// The leave question and the scene change around it, with the game's built content: while the
// question is open nothing beneath it takes a tap, and the back key does not open it while the
// change into the episode is still finishing under the white (both found by the random-touch
// soak: the paused change then never ended, the screen stayed white).
#include <gtest/gtest.h>

#include "ChainGame.h"
#include "engine/core/World.h"
#include "src/core/ConfirmView.h"
#include "src/level/FadeScene.h"
#include "src/level/MgrLevel.h"

namespace {

using gametest::Chain;

game::ConfirmView* Question(Chain& c) {
  return c.sim().world().FindObjectOfType<game::ConfirmView>(true);
}

TEST(LeaveQuestionGuard, TheHouseButtonBeneathTheOpenQuestionTakesNoTap) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  Chain c;
  ASSERT_TRUE(c.sim().LoadScene("e_01"));
  c.sim().RunFor(1);
  c.Back();
  c.sim().Step();
  ASSERT_NE(Question(c), nullptr);
  ASSERT_EQ(c.sim().time().timeScale, 0.0f);

  c.TapObject("HomeButton", 1);
  c.sim().RunFor(2);
  EXPECT_FALSE(c.level().loading()) << "a change was taken on under the paused question";
  EXPECT_NE(Question(c), nullptr);
  EXPECT_EQ(c.active(), "e_01");

  // Answered "stay", the episode goes on where it was.
  c.Back();
  c.sim().RunFor(2);
  EXPECT_EQ(Question(c), nullptr);
  EXPECT_EQ(c.sim().time().timeScale, 1.0f);
  EXPECT_EQ(c.active(), "e_01");
  EXPECT_FALSE(c.level().loading());
}

TEST(LeaveQuestionGuard, BackWhileTheChangeIntoTheEpisodeFinishesIsIgnored) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  Chain c;
  ASSERT_TRUE(c.sim().LoadScene("selectmap"));
  c.sim().RunFor(1.5);
  c.TapObject("Flag3", 1);
  ASSERT_TRUE(c.RunUntilActive("e_03", 8));
  const game::FadeScene* fade = game::FadeScene::Find(c.sim().runtime());
  ASSERT_NE(fade, nullptr);
  ASSERT_TRUE(fade->fullyWhite()) << "the episode comes up under the white";

  c.Back();
  c.sim().Step();
  EXPECT_EQ(Question(c), nullptr);
  EXPECT_EQ(c.sim().time().timeScale, 1.0f);

  // The change finishes: the white clears, and only then does back ask.
  ASSERT_TRUE(c.sim().RunUntil([&] { return fade->alpha() == 0; }, 2));
  c.sim().RunFor(0.5);
  EXPECT_FALSE(c.level().loading());
  c.Back();
  c.sim().Step();
  EXPECT_NE(Question(c), nullptr);
  EXPECT_EQ(c.sim().CountLogged(engine::LogType::Error), 0u);
}

}  // namespace
