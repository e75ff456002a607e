#include "src/dinosaurs/CoconutTree.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ContactHelpers.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

void CoconutTree::ListSounds(std::vector<std::string>& names) const {
  for (int i = Sound::kWooshAppear.first; i <= Sound::kWooshAppear.last; ++i)
    names.push_back(Sound::kWooshAppear.Name(i));
}

void CoconutTree::Start() {
  // Read with the level (a copy made later reads them here): the drop must not stall its
  // frame reading the files.
  if (MgrAudio* audio = App::Audio()) audio->Preload(*this);
  Collider2DEvent::Get(object())->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

void CoconutTree::OnEnter(engine::Collider2D& other) {
  // Head and crown may meet twice in one step, before the collider is off.
  if (dropped_ || !other.object().CompareTag(Tag::kPlayerHead)) return;
  dropped_ = true;
  contact::SetColliderOn(&object(), false);
  StartRoutine(DropRoutine());
}

engine::Routine CoconutTree::DropRoutine() {
  engine::Ref<CoconutTree> self(this);
  const std::vector<engine::Ref<engine::Object>> hanging = cocos;
  for (const engine::Ref<engine::Object>& ref : hanging) {
    if (engine::Object* coco = ref.get()) {
      coco->transform().SetParent(nullptr, true);
      contact::MakeDynamic(coco);
      if (MgrAudio* audio = App::Audio())
        audio->PlayOneShot(Sound::kWooshAppear.Name(
            random().Range(Sound::kWooshAppear.first, Sound::kWooshAppear.last)));
    }
    co_await engine::Wait(random().Range(0.0f, kMaxGap));
    if (!self) co_return;
  }
}

}  // namespace game
