#include "src/level/Destination.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/info/FireBaseAnalytic.h"
#include "src/level/MgrLevel.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"

namespace game {

namespace {

T_RexControl* RexOf(engine::Collider2D& collider) {
  engine::Object& o = collider.object();
  if (auto* rex = o.GetComponent<T_RexControl>()) return rex;
  return o.GetComponentInParent<T_RexControl>();
}

}  // namespace

void Destination::ListSounds(std::vector<std::string>& names) const {
  names.emplace_back(kLevelMusic);
  names.emplace_back(kFinalMusic);
}

void Destination::Start() {
  if (MgrAudio* audio = App::Audio()) {
    audio->Play(kLevelMusic, true, kMusicVolume, 1);
    // The goal's music is a long clip: read with the scene, not in the frame the goal is reached.
    audio->Preload(*this);
  }
  if (engine::Object* left = leftTrigger.get())
    Collider2DEvent::Get(*left)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { OnLeftEnter(other); });
  if (engine::Object* right = rightTrigger.get())
    Collider2DEvent::Get(*right)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { OnRightEnter(other); });
}

void Destination::OnLeftEnter(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  rex_ = engine::Ref<T_RexControl>(RexOf(other));
  if (T_RexControl* rex = rex_.get()) rex->StartAutoRun();
  if (MgrAudio* audio = App::Audio()) {
    audio->Stop(kLevelMusic);
    audio->Play(kFinalMusic, true, kMusicVolume, 1);
  }
}

void Destination::OnRightEnter(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  if (!reachedTime_) reachedTime_ = time().time;
  // A level may let the T-Rex reach the goal without passing the first trigger (or a later
  // T-Rex replaced the first): the one entering is the one that has won.
  if (!rex_) rex_ = engine::Ref<T_RexControl>(RexOf(other));
  if (T_RexControl* rex = rex_.get()) {
    rex->StartVictoryRoar();
    engine::Ref<T_RexControl> runner = rex_;
    if (MgrTool* tool = App::Tool())
      tool->DelayCall(kRunOffDelay, [runner] {
        if (T_RexControl* r = runner.get()) r->StartAutoRun();
      });
  } else {
    log().Warning("Destination: the Player at the goal has no T_RexControl");
  }
  FireBaseAnalytic::LogEvent(m_Name);
  if (MgrLevel* level = App::Level())
    level->LoadScene(kMapScene, kMapDelay, SceneLoadMode::LoadingCacheStreamFadeAsync);
}

}  // namespace game
