#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Tweeners.h"

namespace game {

/// One episode flag of the select map: the flag waves from the start; its dinosaur head pops
/// up after `showDelayTime`, idles, plays a variation every 4 s and howls after the last one.
class HeadFlag : public engine::Behaviour {
 public:
  static constexpr const char* kVariation = "Variation";
  /// Seconds between variations after the first.
  static constexpr float kVariationInterval = 4;
  /// The first variation comes a random time from ... to ... seconds after the head shows.
  static constexpr float kFirstVariationMin = 1, kFirstVariationMax = 3;
  /// The flag's animations: waving, and the quick wave when chosen.
  static constexpr const char* kWave = "animation";
  static constexpr const char* kChosen = "animation3";
  static constexpr float kChosenSpeed = 3;

  engine::Ref<engine::SkeletonAnimation> headAnim;
  /// [0] the idle loop; [1 .. n-1] variations, the last one howls.
  std::vector<std::string> idleName;
  std::vector<std::string> howlVoice;
  float howlDelay = 0;
  engine::Ref<engine::SkeletonAnimation> buttonAnim;
  engine::Ref<engine::TweenScale> showTween;
  float showDelayTime = 0;

  void Fields(engine::FieldVisitor& v) {
    v("headAnim", headAnim);
    v("idleName", idleName);
    v("howlVoice", howlVoice);
    v("howlDelay", howlDelay);
    v("buttonAnim", buttonAnim);
    v("showTween", showTween);
    v("showDelayTime", showDelayTime);
  }
  void Start() override;

  /// The show routine for `flag`, to be started on whichever behaviour runs it (the map);
  /// it ends quietly if the flag goes first.
  static engine::Routine Show(engine::Ref<HeadFlag> flag);
  /// One variation now (the repeat calls it).
  void Variation();
  /// The flag was chosen.
  void Selected();

 private:
  void ShowNow();
};

}  // namespace game
