/*
 * Moves a factor between 0 and 1 by elapsed time, eases it and passes the result to the subclass,
 * which blends `from` and `to` and writes the value to a transform, widget, panel or renderer.
 * Update and Sample both end in Apply. The base class holds the progress, direction and delay
 * state. The static Begin functions read the object's current value as the start, then restart the
 * component through BeginWith.
 */
#include "engine/ui/Tweeners.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// ---- the common part --------------------------------------------------------------------

void UITweener::Play(bool forward) {
  // The factor is kept, so reversing halfway runs back from that point, and a delay already served
  // is not counted again.
  direction_ = forward ? 1 : -1;
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  started_ = false;
  factor_ = direction_ > 0 ? 0.0f : 1.0f;
  Sample(factor_);
}

void UITweener::Sample(float factor, bool finished) {
  (void)finished;
  // The stored factor is where the next Update carries on from.
  factor_ = Mathf::Clamp01(factor);
  Apply(Evaluate(method, factor_));
}

void UITweener::Update() {
  float dt = ignoreTimeScale ? time().unscaledDeltaTime : time().deltaTime;
  if (!started_) {
    started_ = true;
    delayLeft_ = delay;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // With 0.1 s of delay left and a 0.25 s frame, delayLeft_ becomes -0.15 and the tween advances
    // by 0.15 s.
    dt = -delayLeft_;  // what is left of this frame after the delay
    delayLeft_ = 0;
  }
  // A duration of almost nothing is a jump to the end, never an endless factor.
  const float step = duration > 0 ? std::min(dt / duration, 1e9f) : 1e9f;
  float f = factor_ + step * static_cast<float>(direction_);
  bool finished = false;
  switch (style) {
    case TweenStyle::Once:
      if (f >= 1 || f <= 0) {
        f = Mathf::Clamp01(f);
        // Only the end being played towards counts: a forward tween still at 0, as after a zero
        // dt, is not finished.
        finished = (direction_ > 0 && f >= 1) || (direction_ < 0 && f <= 0);
      }
      break;
    case TweenStyle::Loop:
      // Subtracting the floor wraps both ways: 1.25 becomes 0.25, and -0.25 becomes 0.75 in
      // reverse. Exactly 1 stays 1.
      if (f > 1) f -= std::floor(f);
      if (f < 0) f -= std::floor(f);
      break;
    case TweenStyle::PingPong:
      // Bounce off the ends, as often as a long frame needs. Whole periods (two bounces, the
      // direction unchanged) go first, so a huge step does not bounce a billion times.
      if (f > 3 || f < -3) f = std::fmod(f, 2.0f);
      // Each bounce flips the direction: 1.3 becomes 0.7 heading back, while 2.4 becomes -0.4,
      // then 0.4 with the direction restored.
      while (f > 1 || f < 0) {
        if (f > 1)
          f = 2 - f;
        else
          f = -f;
        direction_ = -direction_;
      }
      break;
  }
  factor_ = f;
  Apply(Evaluate(method, factor_));
  if (finished) {
    // Switched off before the handlers run, so a handler that plays the tween again is not undone.
    SetEnabled(false);
    onFinished.Invoke();
  }
}

void UITweener::Fields(FieldVisitor& v) {
  // Only settings are visited; the factor, direction and remaining delay are not.
  v("duration", duration);
  v("delay", delay);
  v("method", method);
  v("style", style);
  v("ignoreTimeScale", ignoreTimeScale);
}

namespace {
// `k` is not clamped, so overshooting curves pass the ends: from 0 to 10 at 1.1 gives 11.
template <class V>
V LerpFree(V a, V b, float k) {
  return a + (b - a) * k;
}
Color LerpFree(Color a, Color b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
          a.a + (b.a - a.a) * k};
}
}  // namespace

// ---- position, rotation, scale ----------------------------------------------------------

Vec3 TweenPosition::value() const {
  return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::SetValue(Vec3 v) {
  if (worldSpace)
    transform().SetPosition(v);
  else
    transform().SetLocalPosition(v);
}

void TweenPosition::Apply(float k) { SetValue(LerpFree(from, to, k)); }

TweenPosition* TweenPosition::Begin(Object& object, float duration, Vec3 to) {
  // BeginWith leaves worldSpace as it was, so the start must be read in the space an existing
  // tween writes to. A newly added one uses local space.
  const Vec3 now =
      object.GetComponent<TweenPosition>() && object.GetComponent<TweenPosition>()->worldSpace
          ? object.transform().position()
          : object.transform().localPosition();
  return BeginWith<TweenPosition>(object, duration, now, to);
}

void TweenPosition::Fields(FieldVisitor& v) {
  UITweener::Fields(v);
  v("from", from);
  v("to", to);
  v("worldSpace", worldSpace);
}

// Degrees are blended as plain numbers, not by the shortest way: 350 to 10 turns back through 180.
void TweenRotation::Apply(float k) { transform().SetLocalRotation(LerpFree(from, to, k)); }

TweenRotation* TweenRotation::Begin(Object& object, float duration, float to) {
  return BeginWith<TweenRotation>(object, duration, object.transform().localRotation(), to);
}

void TweenRotation::Fields(FieldVisitor& v) {
  UITweener::Fields(v);
  v("from", from);
  v("to", to);
}

void TweenScale::Apply(float k) { transform().SetLocalScale(LerpFree(from, to, k)); }

TweenScale* TweenScale::Begin(Object& object, float duration, Vec3 to) {
  return BeginWith<TweenScale>(object, duration, object.transform().localScale(), to);
}

void TweenScale::Fields(FieldVisitor& v) {
  UITweener::Fields(v);
  v("from", from);
  v("to", to);
}

// ---- alpha and colour -------------------------------------------------------------------

namespace {

/// The colour a tween on `o` drives: its widget's, sprite's or text's.
Color* ColorOf(Object& o) {
  // A widget wins over a sprite, and a sprite over a text. The pointer leads into that component,
  // so it is looked up afresh on each use.
  if (auto* w = o.GetComponent<UIWidget>()) return &w->color;
  if (auto* s = o.GetComponent<SpriteRenderer>()) return &s->color;
  if (auto* t = o.GetComponent<TextRenderer>()) return &t->color;
  return nullptr;
}

}  // namespace

float TweenAlpha::value() const {
  // A panel's own alpha is used only when the object has no widget.
  if (auto* p = object().GetComponent<UIPanel>(); p && !object().GetComponent<UIWidget>())
    return p->alpha;
  const Color* c = ColorOf(object());
  return c ? c->a : 1.0f;
}

void TweenAlpha::SetValue(float a) {
  if (auto* p = object().GetComponent<UIPanel>(); p && !object().GetComponent<UIWidget>()) {
    p->alpha = a;
    return;
  }
  if (Color* c = ColorOf(object())) c->a = a;
}

void TweenAlpha::Apply(float k) { SetValue(LerpFree(from, to, k)); }

TweenAlpha* TweenAlpha::Begin(Object& object, float duration, float to) {
  // Makes the same choice as value(), but from the object, since the tween may not have been added
  // yet. With nothing to fade, the start is 1.
  float now = 1;
  if (auto* p = object.GetComponent<UIPanel>(); p && !object.GetComponent<UIWidget>())
    now = p->alpha;
  else if (const Color* c = ColorOf(object))
    now = c->a;
  return BeginWith<TweenAlpha>(object, duration, now, to);
}

void TweenAlpha::Fields(FieldVisitor& v) {
  UITweener::Fields(v);
  v("from", from);
  v("to", to);
}

Color TweenColor::value() const {
  const Color* c = ColorOf(object());
  return c ? *c : Color::White();
}

void TweenColor::SetValue(Color c) {
  // Writes all four channels, so it also replaces any alpha a TweenAlpha set on the same colour.
  if (Color* target = ColorOf(object())) *target = c;
}

void TweenColor::Apply(float k) { SetValue(LerpFree(from, to, k)); }

TweenColor* TweenColor::Begin(Object& object, float duration, Color to) {
  const Color* c = ColorOf(object);
  return BeginWith<TweenColor>(object, duration, c ? *c : Color::White(), to);
}

void TweenColor::Fields(FieldVisitor& v) {
  UITweener::Fields(v);
  v("from", from);
  v("to", to);
}

}  // namespace engine
