/*
 * Holds the tables that give component fields their meaning: which text fields name a sprite,
 * sound, scene or the like, and which animations the code plays on which skeleton. The accessors
 * hand out views of constant tables, so the results stay valid for the whole run. The code's
 * animation names come from the game's own constants, so a change there reaches the checks without
 * an edit here.
 */
#include "tools/content-check/FieldRoles.h"

#include "src/core/HeadFlag.h"
#include "src/core/Title.h"
#include "src/dinosaurs/T_RexControl.h"

namespace contentcheck {

namespace {

// FindRole compares both type and field, so a field name shared by several components needs a row
// for each of them.
constexpr NameRole kRoles[] = {
    {"SpriteRenderer", "sprite", NameKind::Sprite},
    {"MeshRenderer", "sprite", NameKind::Sprite},
    {"ParticleSystem", "sprite", NameKind::Sprite},
    {"UISprite", "sprite", NameKind::Sprite},
    {"AudioSource", "clip", NameKind::Sound},
    {"HeadFlag", "howlVoice", NameKind::Sound},
    {"SkeletonAnimation", "skeleton", NameKind::Skeleton},
    {"SkeletonAnimation", "animationName", NameKind::Animation, "skeleton"},
    {"HeadFlag", "idleName", NameKind::Animation, "headAnim"},
    {"Animator", "controller", NameKind::Animator},
    {"AppUIButton", "_NextLevel", NameKind::Scene},
    {"Home", "_NextLevel", NameKind::Scene},
    {"QuitApp", "LevelName", NameKind::Scene},
    {"ConfirmView", "_BackLevelName", NameKind::Scene},
    {"App", "_FingerGesture", NameKind::Template},
    {"App", "_DebugConsole", NameKind::Template},
    // The water's own clips.
    {"Water", "_SplashAudio", NameKind::Sound},
    {"Water", "_IntoWaterAudio", NameKind::Sound},
};

constexpr const char* kHeadFlagButton[] = {game::HeadFlag::kWave, game::HeadFlag::kChosen};

constexpr const char* kTitleOpening[] = {game::Title::kOpening};

// A component and field may have several rows, as Title's `_sA` does, so readers must go through
// the whole table and not stop at the first match.
constexpr CodeAnimations kCodeAnimations[] = {
    {"T_RexControl", "_sA", game::RexAnim::kAll, "the T-Rex's animation table"},
    {"HeadFlag", "buttonAnim", kHeadFlagButton, "the select map flag's animations"},
    {"Title", "_sA", kTitleOpening, "the title's opening"},
    {"Title", "_sA", game::Title::kLoop, "the title's loop"},
    {"Title", "_ChineseTitle", game::Title::kChineseLettering, "the title's lettering"},
    {"Title", "_EnglishTitle", game::Title::kEnglishLettering, "the title's lettering"},
};

}  // namespace

std::span<const NameRole> NameRoles() { return kRoles; }

const NameRole* FindRole(std::string_view type, std::string_view field) {
  // Compares text, not pointers, and the first match wins; a second row for the same pair would
  // never be returned.
  for (const NameRole& r : kRoles)
    if (type == r.type && field == r.field) return &r;
  return nullptr;
}

const char* KindName(NameKind kind) {
  switch (kind) {
    case NameKind::Sprite: return "sprite";
    case NameKind::Sound: return "sound";
    case NameKind::Skeleton: return "skeleton";
    case NameKind::Animation: return "animation";
    case NameKind::Animator: return "animator";
    case NameKind::Scene: return "scene";
    case NameKind::Template: return "template";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers can
  // warn when a new kind is left out.
  return "name";
}

std::span<const CodeAnimations> CodeAnimationTables() { return kCodeAnimations; }

}  // namespace contentcheck
