#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventList.h"
#include "engine/tween/Easing.h"

namespace engine {

class FieldVisitor;

enum class TweenStyle : std::uint8_t { Once, Loop, PingPong };

/// A tween component: plays its value from `from` to `to` over `duration` seconds after
/// `delay`, eased by `method`. Switched on it runs; switched off it stops where it is. A Once
/// tween switches itself off at the end and calls onFinished.
class UITweener : public Behaviour {
 public:
  float duration = 1;
  float delay = 0;
  Ease method = Ease::Linear;
  TweenStyle style = TweenStyle::Once;
  /// Runs in real time, also at time scale 0 (menus over a paused game).
  bool ignoreTimeScale = true;
  EventList<> onFinished;

  /// 0 at `from`, 1 at `to` (before easing).
  float factor() const { return factor_; }
  /// +1 forwards, -1 in reverse.
  int direction() const { return direction_; }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  /// Back to the start of the current direction (the delay counts again) and shows it.
  void ResetToBeginning();
  /// Shows the value at `factor` now.
  void Sample(float factor, bool finished = false);

  void Update() override;
  void Fields(FieldVisitor& v);

 protected:
  /// Shows the eased value; `k` may leave 0..1 for back and elastic curves.
  virtual void Apply(float k) = 0;

  /// Gets or adds T on `object` and starts it from `from` to `to` over `duration`.
  template <class T, class V>
  static T* BeginWith(Object& object, float duration, V from, V to) {
    T* t = object.GetComponent<T>();
    if (!t) t = object.AddComponent<T>();
    t->from = from;
    t->to = to;
    t->duration = duration;
    t->style = TweenStyle::Once;
    t->direction_ = 1;
    t->factor_ = 0;
    t->started_ = false;
    t->SetEnabled(true);
    if (duration <= 0) {
      t->Sample(1, true);
      t->SetEnabled(false);
    }
    return t;
  }

 private:
  float factor_ = 0;
  int direction_ = 1;
  float delayLeft_ = 0;
  bool started_ = false;
};

/// Local position (or world position with `worldSpace`).
class TweenPosition : public UITweener {
 public:
  Vec3 from, to;
  bool worldSpace = false;
  Vec3 value() const;
  void SetValue(Vec3 v);
  /// Starts from where the object is now.
  static TweenPosition* Begin(Object& object, float duration, Vec3 to);
  void Fields(FieldVisitor& v);

 protected:
  void Apply(float k) override;
};

/// Local rotation about z, in degrees.
class TweenRotation : public UITweener {
 public:
  float from = 0, to = 0;
  static TweenRotation* Begin(Object& object, float duration, float to);
  void Fields(FieldVisitor& v);

 protected:
  void Apply(float k) override;
};

class TweenScale : public UITweener {
 public:
  Vec3 from{1, 1, 1}, to{1, 1, 1};
  static TweenScale* Begin(Object& object, float duration, Vec3 to);
  void Fields(FieldVisitor& v);

 protected:
  void Apply(float k) override;
};

/// Alpha of the object's widget, panel, sprite renderer or text renderer (the first found).
class TweenAlpha : public UITweener {
 public:
  float from = 1, to = 1;
  float value() const;
  void SetValue(float a);
  static TweenAlpha* Begin(Object& object, float duration, float to);
  void Fields(FieldVisitor& v);

 protected:
  void Apply(float k) override;
};

/// Colour of the object's widget, sprite renderer or text renderer (the first found).
class TweenColor : public UITweener {
 public:
  Color from, to;
  Color value() const;
  void SetValue(Color c);
  static TweenColor* Begin(Object& object, float duration, Color to);
  void Fields(FieldVisitor& v);

 protected:
  void Apply(float k) override;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<TweenStyle> {
  static constexpr std::pair<TweenStyle, const char*> kValues[] = {
      {TweenStyle::Once, "Once"}, {TweenStyle::Loop, "Loop"}, {TweenStyle::PingPong, "PingPong"}};
};

template <>
struct EnumNames<Ease> {
  static constexpr std::pair<Ease, const char*> kValues[] = {
      {Ease::Linear, "Linear"},          {Ease::InQuad, "InQuad"},
      {Ease::OutQuad, "OutQuad"},        {Ease::InOutQuad, "InOutQuad"},
      {Ease::InCubic, "InCubic"},        {Ease::OutCubic, "OutCubic"},
      {Ease::InOutCubic, "InOutCubic"},  {Ease::InQuart, "InQuart"},
      {Ease::OutQuart, "OutQuart"},      {Ease::InOutQuart, "InOutQuart"},
      {Ease::InQuint, "InQuint"},        {Ease::OutQuint, "OutQuint"},
      {Ease::InOutQuint, "InOutQuint"},  {Ease::InSine, "InSine"},
      {Ease::OutSine, "OutSine"},        {Ease::InOutSine, "InOutSine"},
      {Ease::InExpo, "InExpo"},          {Ease::OutExpo, "OutExpo"},
      {Ease::InOutExpo, "InOutExpo"},    {Ease::InCirc, "InCirc"},
      {Ease::OutCirc, "OutCirc"},        {Ease::InOutCirc, "InOutCirc"},
      {Ease::InBack, "InBack"},          {Ease::OutBack, "OutBack"},
      {Ease::InOutBack, "InOutBack"},    {Ease::InElastic, "InElastic"},
      {Ease::OutElastic, "OutElastic"},  {Ease::InOutElastic, "InOutElastic"},
      {Ease::InBounce, "InBounce"},      {Ease::OutBounce, "OutBounce"},
      {Ease::InOutBounce, "InOutBounce"}};
};

}  // namespace engine
