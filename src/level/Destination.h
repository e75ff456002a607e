#pragma once

#include <optional>
#include <string>

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/core/SceneNames.h"
#include "src/services/SoundNames.h"

namespace engine {
class Collider2D;
}

namespace game {

class T_RexControl;

/// The goal of an episode: at the first trigger the T-Rex runs on by itself and the music
/// changes; at the second it roars, runs off, the win is reported and the map comes back.
class Destination : public engine::Behaviour, public engine::SoundUser {
 public:
  static constexpr const char* kLevelMusic = Sound::k156Loop15FunnyStory0025;
  static constexpr const char* kFinalMusic = Sound::kLoop2FunnyStory;
  static constexpr float kMusicVolume = 0.5f;
  static constexpr float kRunOffDelay = 2.2f;
  static constexpr float kMapDelay = 4.1f;
  static constexpr const char* kMapScene = SceneName::kSelectMap;

  engine::Ref<engine::Object> leftTrigger;
  engine::Ref<engine::Object> rightTrigger;
  std::string m_Name;

  void Fields(engine::FieldVisitor& v) {
    v("leftTrigger", leftTrigger);
    v("rightTrigger", rightTrigger);
    v("_Name", m_Name);
  }
  void Start() override;
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;

  T_RexControl* rex() const { return rex_.get(); }
  /// The runtime's scaled time (Time::time) when a "Player" collider first entered
  /// `rightTrigger`; nothing until then. Autoplay runs read it to say when the level was won.
  std::optional<double> reachedTime() const { return reachedTime_; }

  void OnLeftEnter(engine::Collider2D& other);
  void OnRightEnter(engine::Collider2D& other);

 private:
  engine::Ref<T_RexControl> rex_;
  std::optional<double> reachedTime_;
};

}  // namespace game
