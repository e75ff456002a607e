// The whole chain of screens with the game's own built content: the studio splash, the logo,
// the title, the select map, an episode through "Loading", its leave confirmation and back.
#include <gtest/gtest.h>

#include "ChainGame.h"
#include "engine/core/World.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/ConfirmView.h"
#include "src/core/SplashScreen.h"
#include "src/level/MgrLevel.h"

namespace {

using gametest::Chain;

TEST(ChainScenario, FromTheSplashByTapsIntoAnEpisodeAndBack) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  Chain c;
  const double frame = c.sim().frameTime();

  // The splash asks for the logo after its waits and streams it in.
  ASSERT_TRUE(c.sim().LoadScene("splash"));
  c.sim().Step();
  const double start = c.sim().time().time;
  ASSERT_TRUE(c.sim().RunUntil([&] { return c.level().targetScene() == "logo"; }, 6));
  EXPECT_NEAR(c.sim().time().time - start, game::SplashScreen::kSequenceSeconds, frame * 1.01);
  ASSERT_TRUE(c.RunUntilActive("logo", 2));
  EXPECT_EQ(c.Heard("brackwyn_idea"), 1u);

  // Before the skip point a tap does nothing; after it the logo fades to the title.
  c.sim().RunFor(2);
  c.TapAnywhere(1);
  c.sim().RunFor(0.5);
  EXPECT_EQ(c.active(), "logo");
  EXPECT_EQ(c.level().targetScene(), "logo");
  c.sim().RunFor(2.5);
  c.TapAnywhere(2);
  EXPECT_EQ(c.level().targetScene(), "title");
  c.sim().Step();
  EXPECT_NE(c.sim().world().Find("Fade Scene"), nullptr) << "the skip fades";
  ASSERT_TRUE(c.RunUntilActive("title", 3));
  EXPECT_EQ(c.Heard("tyrannosaurus_roar_2"), 0u) << "the skipped logo never roared";

  // The start button, pressed twice: one start, through "Loading", to the map.
  c.sim().RunFor(1);
  EXPECT_EQ(c.Heard("funny-story_loop12"), 1u) << "the title music";
  c.TapObject("StartButton", 3);
  c.TapObject("StartButton", 4);
  EXPECT_EQ(c.level().targetScene(), "selectmap");
  EXPECT_EQ(c.Heard("index_play"), 1u);
  ASSERT_TRUE(c.RunUntilActive("selectmap", 8));
  EXPECT_TRUE(c.Shown("title", "Loading") && c.Shown("Loading", "selectmap"));

  // Flag 2, then flag 4 at once: only episode 3 starts.
  c.sim().RunFor(1.5);
  EXPECT_EQ(c.Heard("funny-story_loop9"), 1u) << "the map music";
  c.TapObject("Flag3", 5);
  c.TapObject("Flag5", 6);
  EXPECT_EQ(c.level().targetScene(), "e_03");
  EXPECT_EQ(c.Heard("stage_click"), 1u);
  ASSERT_TRUE(c.RunUntilActive("e_03", 8));
  EXPECT_TRUE(c.Shown("selectmap", "Loading") && c.Shown("Loading", "e_03"));
  c.sim().RunFor(1);

  // The back key asks and pauses; a second press goes on playing.
  c.Back();
  EXPECT_TRUE(c.sim().Logged("back"));
  c.sim().Step();
  auto* confirm = c.sim().world().FindObjectOfType<game::ConfirmView>(true);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(c.sim().time().timeScale, 0.0f);
  c.Back();
  c.sim().Step();
  EXPECT_EQ(c.sim().time().timeScale, 1.0f);
  EXPECT_EQ(c.sim().world().FindObjectOfType<game::ConfirmView>(true), nullptr);

  // Asked again, the leave button goes back to the map.
  c.Back();
  c.sim().Step();
  confirm = c.sim().world().FindObjectOfType<game::ConfirmView>(true);
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->m_trueButton);
  engine::Object* leave = confirm->m_trueButton.get();
  engine::UIEventListener::Get(*leave)->onClick.Invoke(leave);
  ASSERT_TRUE(c.RunUntilActive("selectmap", 8));
  EXPECT_EQ(c.sim().time().timeScale, 1.0f);
  EXPECT_EQ(c.sim().CountLogged(engine::LogType::Error), 0u);
}

}  // namespace
