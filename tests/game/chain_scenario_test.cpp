// The whole chain of screens with the game's own built content: the studio splash, the logo,
// the title, the select map, an episode through "Loading", its leave confirmation and back; and
// that confirmation as drawn in the meadow, read by pictures, at the two screen shapes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "ChainGame.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidgets.h"
#include "src/core/App.h"
#include "src/core/ConfirmView.h"
#include "src/core/SplashScreen.h"
#include "src/level/MgrLevel.h"
#include "src/services/MgrLanguage.h"
#include "tests/support/TestSupport.h"

namespace {

using game::LanguageType;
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

// ---- the leave question, as a child who cannot read sees it ----------------------------------

struct QuestionCase {
  std::string name;
  /// The grown-up's choice of language (a debug run goes by the player's choice).
  LanguageType language;
  int width, height;
  /// The wording shown for the grown-ups, and its text.
  std::string label, text;
  /// Which button the child taps: leave, or stay.
  bool leave;
};
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class LeaveQuestion : public ::testing::TestWithParam<QuestionCase> {};

struct Rgb {
  int r, g, b;
};
std::ostream& operator<<(std::ostream& os, Rgb c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}
bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 10 && std::abs(a.g - b.g) <= 10 && std::abs(a.b - b.b) <= 10;
}

// The button faces of content/art/confirm/{stay,leave}.svg and the white of their signs.
constexpr Rgb kStayGreen{0x4a, 0xde, 0x80}, kLeaveOrange{0xfb, 0x92, 0x3c}, kWhite{255, 255, 255};

TEST_P(LeaveQuestion, ShowsPlayAndHouseKeepsTheWordsAndTheButtonsDoWhatTheyDid) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  const QuestionCase& q = GetParam();
  gametest::Chain c(q.width, q.height);
  ASSERT_NE(game::App::Language(), nullptr);
  game::App::Language()->languageType = q.language;
  ASSERT_TRUE(c.sim().LoadScene("e_01"));
  c.sim().RunFor(1);
  c.Back();
  c.sim().Step();  // the view's start
  auto* confirm = c.sim().world().FindObjectOfType<game::ConfirmView>(true);
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->m_closeButton && confirm->m_trueButton);
  EXPECT_EQ(c.sim().time().timeScale, 0.0f);

  // The pictures: stay is the play triangle, leave the corner button's house, both in the atlas.
  engine::Object* stay = confirm->m_closeButton.get();
  engine::Object* leave = confirm->m_trueButton.get();
  for (auto [button, sprite] :
       {std::pair{stay, "confirm/stay"}, std::pair{leave, "confirm/leave"}}) {
    auto* picture = button->GetComponent<engine::UISprite>();
    ASSERT_NE(picture, nullptr) << sprite;
    EXPECT_EQ(picture->spriteName(), sprite);
    EXPECT_NE(picture->sprite(), nullptr) << sprite << " is not in the built atlas";
  }

  // The words stay, in the run's language only.
  engine::Transform* label = confirm->object().transform().Find(q.label);
  ASSERT_NE(label, nullptr) << q.label;
  engine::Object* words = &label->object();
  EXPECT_TRUE(words->activeSelf());
  ASSERT_NE(words->GetComponent<engine::UILabel>(), nullptr);
  EXPECT_EQ(words->GetComponent<engine::UILabel>()->text, q.text);
  EXPECT_NE(confirm->m_Chinese->activeSelf(), confirm->m_English->activeSelf());

  // Nothing of the card or its buttons off the screen.
  const engine::UIRoot* root = engine::UIRoot::Find(c.sim().runtime());
  ASSERT_NE(root, nullptr);
  engine::Transform* card = confirm->object().transform().Find("Panel");
  ASSERT_NE(card, nullptr);
  for (engine::Object* part : {&card->object(), stay, leave}) {
    engine::Bounds2 box;
    ASSERT_TRUE(part->GetComponent<engine::UISprite>()->WorldBounds(box)) << part->name();
    const engine::Vec2 lo = root->UiToScreen(box.min), hi = root->UiToScreen(box.max);
    EXPECT_GE(lo.x, 0) << part->name();
    EXPECT_GE(lo.y, 0) << part->name();
    EXPECT_LE(hi.x, q.width) << part->name();
    EXPECT_LE(hi.y, q.height) << part->name();
  }

  // The frame as drawn, kept next to the build for a look; the faces and signs are on screen.
  engine::Renderer& renderer = c.sim().services().render().renderer();
  renderer.UpdateVisibility();
  auto canvas = engine::Canvas::Offscreen(c.sim().log(), renderer.textures(), q.width, q.height);
  ASSERT_NE(canvas, nullptr);
  renderer.DrawFrame(*canvas);
  const auto shots = std::filesystem::path(REX_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  EXPECT_TRUE(canvas->SavePng((shots / ("leave_question_" + q.name + ".png")).string()));
  // A point of a button's picture, in its SVG's pixels (220 x 160, y down), on the canvas.
  auto at = [&](engine::Object* button, float x, float y) {
    const engine::Vec3 centre = button->transform().position();
    const engine::Vec2 s = root->UiToScreen({centre.x + x - 110, centre.y + 80 - y});
    const std::uint32_t p =
        canvas->ReadPixel(static_cast<int>(s.x), q.height - 1 - static_cast<int>(s.y));
    return Rgb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
               static_cast<int>((p >> 8) & 255)};
  };
  EXPECT_PRED2(Near, at(stay, 40, 80), kStayGreen);
  EXPECT_PRED2(Near, at(stay, 108, 74), kWhite) << "the play triangle";
  EXPECT_PRED2(Near, at(leave, 40, 80), kLeaveOrange);
  EXPECT_PRED2(Near, at(leave, 92, 85), kWhite) << "the house's wall";

  // A real tap on the chosen button, as a child's finger.
  engine::Object* tapped = q.leave ? leave : stay;
  const engine::Vec2 point = root->UiToScreen(tapped->transform().position().xy());
  const std::size_t pressesBefore = c.Heard("button_press");
  c.input().Push({1, point, engine::FingerPhase::Down});
  c.sim().Step();
  c.input().Push({1, point, engine::FingerPhase::Up});
  c.sim().Step();
  EXPECT_EQ(c.Heard("button_press"), pressesBefore + 1);
  if (q.leave) {
    ASSERT_TRUE(c.RunUntilActive("selectmap", 8));
  } else {
    c.sim().RunFor(0.7);
    EXPECT_EQ(c.sim().world().FindObjectOfType<game::ConfirmView>(true), nullptr);
    EXPECT_FALSE(c.level().loading());
    EXPECT_EQ(c.active(), "e_01");
  }
  EXPECT_EQ(c.sim().time().timeScale, 1.0f);
  EXPECT_EQ(c.sim().CountLogged(engine::LogType::Error), 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Meadow, LeaveQuestion, ::testing::Values(
    QuestionCase{"StayEnglishWide",    LanguageType::English, 1280, 720, "English", "Leave this level?", false},
    QuestionCase{"LeaveEnglishWide",   LanguageType::English, 1280, 720, "English", "Leave this level?", true},
    QuestionCase{"StayChineseSquare",  LanguageType::Chinese, 1024, 768, "Chinese", "要离开这一关吗？", false},
    QuestionCase{"LeaveChineseSquare", LanguageType::Chinese, 1024, 768, "Chinese", "要离开这一关吗？", true}),
    testsupport::ByName());
// clang-format on

}  // namespace
