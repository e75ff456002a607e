#pragma once

#include <string>

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// How a piece of scenery answers a touch.
enum class TouchMotion { Bob = 0, Puff = 1, Smile = 2, FlyUp = 3, Wiggle = 4 };

/// Scenery that answers a finger with a small motion and a soft sound: the sun smiles, a cloud
/// puffs, a flower bobs, a bird flies up. The touch still steers the T-Rex (the object is not
/// a press target), and an object answers at most once a second.
/// Content gives the object a 2D trigger collider the size of what a finger should hit.
class TouchAnswer : public engine::Behaviour, public engine::SoundUser {
 public:
  /// Seconds between two answers of one object.
  static constexpr float kQuietFor = 1;
  /// The loudest an answer may be: under the music at its own level.
  static constexpr float kMaxVolume = 0.35f;

  TouchMotion motion = TouchMotion::Bob;
  /// A sound name ("Audios/" + it); empty: silent.
  std::string sound;
  float volume = 0.3f;
  /// For Smile: the sprite shown for a moment ("atlas/name").
  std::string answerSprite;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  void OnTouch();
  int answers() const { return answers_; }

 private:
  engine::Routine AnswerRoutine();
  double lastAnswer_ = -1e9;
  int answers_ = 0;
  engine::Vec3 home_;
  float homeRotation_ = 0;
  std::string homeSprite_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::TouchMotion> {
  static constexpr std::pair<game::TouchMotion, const char*> kValues[] = {
      {game::TouchMotion::Bob, "Bob"},
      {game::TouchMotion::Puff, "Puff"},
      {game::TouchMotion::Smile, "Smile"},
      {game::TouchMotion::FlyUp, "FlyUp"},
      {game::TouchMotion::Wiggle, "Wiggle"}};
};
