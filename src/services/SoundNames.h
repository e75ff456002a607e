/*
 * Holds clip names as constants, so that a mistyped constant fails to compile, and gathers them in
 * arrays that can be walked as data. Code that picks among numbered clips uses a family, which
 * stores a prefix and a range and puts the name together on demand. CodeSoundNames joins the
 * arrays here with the bridge and cage ones into one flat vector of strings. The arrays refer to
 * the constants, so each block of constants has to stand before the arrays built from it.
 */
#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "src/services/BridgeSounds.h"
#include "src/services/CageSounds.h"

namespace game {

/// A family of clips numbered first..last after a prefix ("chain_1" .. "chain_4"); the code
/// picks one of them.
struct NumberedSound {
  // Only the pointer is kept, so it must refer to text that outlives the family, as the string
  // literals below do. The prefix includes its closing underscore, since Name adds no separator.
  const char* prefix;
  // Both ends count: 1, 4 stands for four clips. If first were above last, the loops in
  // CodeSoundNames would add nothing for the family.
  int first, last;

  // kChain.Name(3) gives "chain_3". The number is written without leading zeros and is not checked
  // against the range, so the caller has to pick one from first to last.
  std::string Name(int number) const { return prefix + std::to_string(number); }
};

/// Every sound the game's code plays by name (the clips are "Audios/" + name). The code plays
/// them only through these, so the content checker can hold each one to a built clip.
namespace Sound {
// The value is the clip's name and has to match it character by character, hyphens and underscores
// included. The leading k also makes this a legal identifier, which could not begin with a digit.
// With `inline`, all source files that include the header share one object per constant.
inline constexpr const char* k156Loop15FunnyStory0025 = "156_loop15_funny-story_0025";
inline constexpr const char* kBigBubblePop = "big_bubble_pop";
inline constexpr const char* kBrackwynAha = "brackwyn_aha";
inline constexpr const char* kBrackwynEnd = "brackwyn_end";
inline constexpr const char* kBrackwynIdea = "brackwyn_idea";
inline constexpr const char* kBrackwynNewBrand = "brackwyn_new_brand";
inline constexpr const char* kBrackwynWater = "brackwyn_water";
inline constexpr const char* kBridgeHit = "bridge_hit";
inline constexpr const char* kButtonPress = "button_press";
// The four chain clips can be reached both by these constants and through kChain further down.
// Renaming or renumbering them means changing both places.
inline constexpr const char* kChain1 = "chain_1";
inline constexpr const char* kChain2 = "chain_2";
inline constexpr const char* kChain3 = "chain_3";
inline constexpr const char* kChain4 = "chain_4";
inline constexpr const char* kCoinMagic = "coin_magic";
inline constexpr const char* kDinoSteps1 = "dino_steps_1";
inline constexpr const char* kDinosaueJumpWater = "dinosaue_jump_water";
// The eat clips have no NumberedSound here, so a further one needs its own constant and its own
// entry in kCodeSounds.
inline constexpr const char* kDinosaurEat1 = "dinosaur_eat_1";
inline constexpr const char* kDinosaurEat2 = "dinosaur_eat_2";
inline constexpr const char* kDinosaurEat3 = "dinosaur_eat_3";
inline constexpr const char* kDinosaurJump = "dinosaur_jump";
inline constexpr const char* kDinosaurLand1 = "dinosaur_land_1";
inline constexpr const char* kDinosaurLand2 = "dinosaur_land_2";
inline constexpr const char* kDinosaurOh1 = "dinosaur_oh_1";
inline constexpr const char* kDinosaurOh2 = "dinosaur_oh_2";
inline constexpr const char* kDinosaurPush1 = "dinosaur_push_1";
inline constexpr const char* kDinosaurPush2 = "dinosaur_push_2";
inline constexpr const char* kDinosaurPush3 = "dinosaur_push_3";
// Its neighbour "dinosaur_smell_1" is declared in the second Sound block and listed in
// kFoodAndPropSounds.
inline constexpr const char* kDinosaurSmell2 = "dinosaur_smell_2";
inline constexpr const char* kDinosaurYawn = "dinosaur_yawn";
inline constexpr const char* kFunnyStoryLoop12 = "funny-story_loop12";
inline constexpr const char* kFunnyStoryLoop9 = "funny-story_loop9";
inline constexpr const char* kIndexPlay = "index_play";
inline constexpr const char* kLoop2FunnyStory = "loop2_funny-story";
inline constexpr const char* kRollingStoneLoop = "rolling_stone_loop";
inline constexpr const char* kRotateDown = "rotate_down";
inline constexpr const char* kSkiEnd = "ski_end";
inline constexpr const char* kSkiLoop = "ski_loop";
inline constexpr const char* kSnowRollsLoop = "snow_rolls_loop";
inline constexpr const char* kStageClick = "stage_click";
inline constexpr const char* kTyrannosaurusRoar1 = "tyrannosaurus_roar_1";
inline constexpr const char* kTyrannosaurusRoar2 = "tyrannosaurus_roar_2";

// This range covers the same clips as kDinosaurOh1 and kDinosaurOh2; the push and land families
// overlap their single constants in the same way.
inline constexpr NumberedSound kRexOh{"dinosaur_oh_", 1, 2};
inline constexpr NumberedSound kRexPush{"dinosaur_push_", 1, 3};
inline constexpr NumberedSound kRexLand{"dinosaur_land_", 1, 2};
inline constexpr NumberedSound kChain{"chain_", 1, 4};
// The fireworks clips have no single constants in this header, so kCodeSoundFamilies is what
// brings these three names into CodeSoundNames.
inline constexpr NumberedSound kFireworks{"fireworks_", 1, 3};
}  // namespace Sound

// Declaring a constant does not add it to this array. A new one in the block above needs an entry
// here as well, or CodeSoundNames will not pick it up from this list. The array's length follows
// from its entries.
inline constexpr const char* kCodeSounds[] = {Sound::k156Loop15FunnyStory0025,
                                              Sound::kBigBubblePop,
                                              Sound::kBrackwynAha,
                                              Sound::kBrackwynEnd,
                                              Sound::kBrackwynIdea,
                                              Sound::kBrackwynNewBrand,
                                              Sound::kBrackwynWater,
                                              Sound::kBridgeHit,
                                              Sound::kButtonPress,
                                              Sound::kChain1,
                                              Sound::kChain2,
                                              Sound::kChain3,
                                              Sound::kChain4,
                                              Sound::kCoinMagic,
                                              Sound::kDinoSteps1,
                                              Sound::kDinosaueJumpWater,
                                              Sound::kDinosaurEat1,
                                              Sound::kDinosaurEat2,
                                              Sound::kDinosaurEat3,
                                              Sound::kDinosaurJump,
                                              Sound::kDinosaurLand1,
                                              Sound::kDinosaurLand2,
                                              Sound::kDinosaurOh1,
                                              Sound::kDinosaurOh2,
                                              Sound::kDinosaurPush1,
                                              Sound::kDinosaurPush2,
                                              Sound::kDinosaurPush3,
                                              Sound::kDinosaurSmell2,
                                              Sound::kDinosaurYawn,
                                              Sound::kFunnyStoryLoop12,
                                              Sound::kFunnyStoryLoop9,
                                              Sound::kIndexPlay,
                                              Sound::kLoop2FunnyStory,
                                              Sound::kRollingStoneLoop,
                                              Sound::kRotateDown,
                                              Sound::kSkiEnd,
                                              Sound::kSkiLoop,
                                              Sound::kSnowRollsLoop,
                                              Sound::kStageClick,
                                              Sound::kTyrannosaurusRoar1,
                                              Sound::kTyrannosaurusRoar2};
// The entries are copies of the families above, so a changed range carries over when the code is
// rebuilt, but a new family has to be added by hand.
inline constexpr NumberedSound kCodeSoundFamilies[] = {
    Sound::kRexOh, Sound::kRexPush, Sound::kRexLand, Sound::kChain, Sound::kFireworks};

/// The food, hazards, raptor, props and touch answers.
namespace Sound {
// This reopens the same namespace, so both blocks share one scope and a constant's name may not be
// used twice across them.
inline constexpr const char* kItemClick3 = "item_click_3";
inline constexpr const char* kItemJump = "item_jump";
inline constexpr const char* kBallHit = "ball_hit";
inline constexpr const char* kFallDown = "fall_down";
inline constexpr const char* kCartoonVolcano = "cartoon_volcano";
inline constexpr const char* kDinosaurSmell1 = "dinosaur_smell_1";
inline constexpr const char* kRaptorRoar = "raptor_roar";
inline constexpr const char* kGrassDown = "grass_down";
inline constexpr const char* kBoneTouch = "bone_touch";
inline constexpr const char* kRollingStoneDown = "rolling_stone_down";
inline constexpr const char* kIntoHotWater = "into_hot_water";
inline constexpr const char* kSnowBallImpact = "snow_ball_impact";
inline constexpr const char* kWoodCrash3 = "wood_crash_3";
inline constexpr const char* kBalloonFly = "balloon_fly";
inline constexpr const char* kBallonBreak = "ballon_break";
inline constexpr const char* kSluicesClose = "sluices_close";
/// The T-Rex's wiggle when a finger lands on it.
inline constexpr const char* kRexHappy = "click_touch_cartoon";
inline constexpr NumberedSound kWooshAppear{"woosh_appear_", 1, 2};
// Stands for "wooden_damage_1" to "wooden_damage_3".
inline constexpr NumberedSound kWoodenDamage{"wooden_damage_", 1, 3};
}  // namespace Sound

inline constexpr const char* kFoodAndPropSounds[] = {
    Sound::kItemClick3,     Sound::kItemJump,         Sound::kBallHit,      Sound::kFallDown,
    Sound::kCartoonVolcano, Sound::kDinosaurSmell1,   Sound::kRaptorRoar,   Sound::kGrassDown,
    Sound::kBoneTouch,      Sound::kRollingStoneDown, Sound::kIntoHotWater, Sound::kSnowBallImpact,
    Sound::kWoodCrash3,     Sound::kBalloonFly,       Sound::kBallonBreak,  Sound::kSluicesClose};
// Families need this separate array because their names have to be generated, while
// kFoodAndPropSounds can be copied as it is.
inline constexpr NumberedSound kFoodAndPropSoundFamilies[] = {Sound::kWooshAppear,
                                                              Sound::kWoodenDamage};

/// Every name above, the families spelt out.
inline std::vector<std::string> CodeSoundNames() {
  // Each call builds a new vector that owns its strings, so the caller may sort or change the
  // result freely.
  std::vector<std::string> names(std::begin(kCodeSounds), std::end(kCodeSounds));
  names.insert(names.end(), std::begin(kBridgeSounds), std::end(kBridgeSounds));
  // Adds 2 + 3 + 2 + 4 + 3 = 14 names. Eleven of them, such as "chain_1", are already in from
  // kCodeSounds, and repeats are not removed, so a caller must not take the size for the number of
  // different clips.
  for (const NumberedSound& family : kCodeSoundFamilies)
    for (int i = family.first; i <= family.last; ++i) names.push_back(family.Name(i));
  names.insert(names.end(), std::begin(kCageSounds), std::end(kCageSounds));
  names.insert(names.end(), std::begin(kFoodAndPropSounds), std::end(kFoodAndPropSounds));
  // Adds five more names, from "woosh_appear_1" to "wooden_damage_3".
  for (const NumberedSound& family : kFoodAndPropSoundFamilies)
    for (int i = family.first; i <= family.last; ++i) names.push_back(family.Name(i));
  return names;
}

}  // namespace game
