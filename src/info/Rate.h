#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// The rate button: opens the rating page of the build's edition, behind the parental gate
/// when the root asks for it. Every tap sounds and shakes; one within 0.5 s of the last
/// accepted tap does nothing more.
class Rate : public engine::Behaviour {
 public:
  static constexpr float kReadyDelay = 0.5f;
  static constexpr const char* kIntervalKey = "RateInterval";

  engine::Ref<engine::Object> m_OK, m_Chinese, m_English;

  void Fields(engine::FieldVisitor& v) {
    v("OK", m_OK);
    v("_Chinese", m_Chinese);
    v("_English", m_English);
  }
  void Start() override;
  void OnTap();
  bool ready() const { return ready_; }

  /// The stored "RateInterval" (nothing reads it for a decision).
  int interval() const;
  void SetInterval(int value);

 private:
  bool ready_ = true;
};

/// Reads the network reachability when it starts, and does nothing else.
class AppleRateInApp : public engine::Behaviour {
 public:
  static constexpr const char* kKey = "AppleRateInApp";
  void Fields(engine::FieldVisitor&) {}
  void Start() override;
  bool reachable() const { return reachable_; }
  int count() const;
  void SetCount(int value);

 private:
  bool reachable_ = false;
};

}  // namespace game
