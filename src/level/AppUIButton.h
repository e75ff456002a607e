#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventList.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

enum class ButtonSide : std::int32_t { TopLeft = 0, TopRight = 1 };

/// A corner button of a level's screen: back to the map, or whatever code binds to it.
class AppUIButton : public engine::Behaviour {
 public:
  static constexpr float kCornerInset = 57;
  static constexpr float kWideInset = 50;
  static constexpr float kStartGuard = 1;
  static constexpr float kClickGuard = 0.5f;
  static constexpr float kLoadDelay = 0.5f;

  ButtonSide m_Side = ButtonSide::TopLeft;
  engine::Ref<engine::Object> back;
  std::string m_NextLevel;
  /// Bound by code: when it has a handler, a click runs it instead of changing scene.
  engine::EventList<> m_Event;

  void Fields(engine::FieldVisitor& v) {
    v("_Side", m_Side);
    v("back", back);
    v("_NextLevel", m_NextLevel);
  }
  void Start() override;
  void OnClick();
  bool busy() const { return busy_; }

 private:
  void Place();
  void ClearBusyAfter(float delay);

  bool busy_ = true;
};

}  // namespace game

template <>
struct engine::EnumNames<game::ButtonSide> {
  static constexpr std::pair<game::ButtonSide, const char*> kValues[] = {
      {game::ButtonSide::TopLeft, "TopLeft"}, {game::ButtonSide::TopRight, "TopRight"}};
};
