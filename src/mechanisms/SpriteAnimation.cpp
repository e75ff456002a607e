/*
 * Steps a widget or world sprite through a list of atlas frames. BuildFrameList finds the target
 * and its frames, Play sets direction, start frame and delay, and Update advances the index when
 * the current frame's time is up. ShowCurrent puts the indexed sprite on the target, while Show
 * and Hide change only its alpha, so a hidden animation can go on stepping.
 */
#include "src/mechanisms/SpriteAnimation.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIWidgets.h"

namespace game {

void SpriteAnimation::Fields(engine::FieldVisitor& v) {
  v("m_Delay", m_Delay);
  v("m_Prefix", m_Prefix);
  v("m_Loop", m_Loop);
  v("m_AutoPlay", m_AutoPlay);
  v("m_StartHide", m_StartHide);
  v("m_PixelPerfect", m_PixelPerfect);
  v("m_LastFrameType", m_LastFrameType);
  v("m_DefaultDelta", m_DefaultDelta);
  v("m_StartFrame", m_StartFrame);
  v("m_FixedDeltas", m_FixedDeltas);
}

std::string SpriteAnimation::AtlasName() const {
  std::string name;
  if (const engine::UISprite* w = widget_.get())
    name = w->spriteName();
  else if (const engine::SpriteRenderer* r = renderer_.get())
    name = r->spriteName();
  // The atlas is the part before the first slash: "hero/run_1" gives "hero". A name without a
  // slash gives an empty string, and BuildFrameList then leaves the frame list empty.
  const auto slash = name.find('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

void SpriteAnimation::BuildFrameList() {
  widget_ = engine::Ref<engine::UISprite>(GetComponent<engine::UISprite>());
  if (!widget_)
    renderer_ = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  frameNames_.clear();
  const std::string atlas = AtlasName();
  engine::Renderer* renderer = runtime().Get<engine::Renderer>();
  if (!atlas.empty() && renderer) frameNames_ = renderer->atlases().SpriteNames(atlas, m_Prefix);
  // Fewer deltas than frames would read past the list's end: the rest take the default.
  if (m_FixedDeltas.size() < frameNames_.size())
    m_FixedDeltas.resize(frameNames_.size(), m_DefaultDelta);
}

void SpriteAnimation::Start() {
  BuildFrameList();
  // An ending of Empty or FirstFrame needs the run to stop, so it overrides looping.
  if (m_LastFrameType != LastFrameType::Null) m_Loop = false;
  if (m_StartHide) Hide();
  if (m_AutoPlay) Play(true);
}

void SpriteAnimation::SetPrefix(const std::string& prefix) {
  if (prefix == m_Prefix) return;
  m_Prefix = prefix;
  BuildFrameList();
}

void SpriteAnimation::Play(bool forward) {
  isForward_ = forward;
  BuildFrameList();
  // Drops a Show still pending from an earlier Play, which would otherwise reveal the sprite
  // before the new delay is over.
  CancelInvoke("Show");
  if (m_Delay > 0)
    Invoke("Show", m_Delay, [this] { Show(); });
  else
    Show();
  isPlaying_ = true;
  // Starting below zero makes the first frame wait out the delay too: with a delay of 0.5 and a
  // delta of 0.1, the index first moves a little after 0.6 seconds.
  elapsed_ = -m_Delay;
  const int count = static_cast<int>(frameNames_.size());
  if (forward)
    frameIndex_ = m_StartFrame;
  else if (frameIndex_ == 0)
    frameIndex_ = count - 1;
  ShowCurrent();
}

void SpriteAnimation::Update() {
  if (!isPlaying_ || frameNames_.size() < 2 || m_FixedDeltas.size() < 2) return;
  elapsed_ += time().deltaTime;
  const int count = static_cast<int>(frameNames_.size());
  // The list may have been rebuilt shorter by SetPrefix, so the index is checked before it is used
  // on the deltas.
  if (frameIndex_ < 0 || frameIndex_ >= count) frameIndex_ = 0;
  if (elapsed_ <= m_FixedDeltas[static_cast<std::size_t>(frameIndex_)]) return;
  // Time beyond the delta is dropped, so one update moves at most one frame, even after a long
  // stall.
  elapsed_ = 0;
  frameIndex_ += isForward_ ? 1 : -1;
  if (frameIndex_ < 0 || frameIndex_ >= count) {
    if (m_LastFrameType == LastFrameType::FirstFrame) {
      isPlaying_ = false;
      frameIndex_ = 0;
      ShowCurrent();
    } else if (m_LastFrameType == LastFrameType::Empty) {
      Hide();
    }
    // The index is rewound even when the run ends, but nothing is redrawn then: with Null and no
    // loop, the final frame stays on screen.
    frameIndex_ = m_StartFrame;
    isPlaying_ = m_Loop;
  }
  if (isPlaying_) ShowCurrent();
}

void SpriteAnimation::ShowFrame(int index) {
  isPlaying_ = false;
  // An index out of range leaves the old sprite in place, though the animation still stops and
  // becomes visible.
  frameIndex_ = index;
  ShowCurrent();
  Show();
}

void SpriteAnimation::ShowCurrent() {
  if (frameIndex_ < 0 || frameIndex_ >= static_cast<int>(frameNames_.size())) return;
  const std::string& name = frameNames_[static_cast<std::size_t>(frameIndex_)];
  if (engine::UISprite* w = widget_.get()) {
    w->SetSprite(name);
    if (m_PixelPerfect) w->width = w->height = 0;  // 0: the sprite's own pixels
  } else if (engine::SpriteRenderer* r = renderer_.get()) {
    r->SetSprite(name);
  }
}

std::string SpriteAnimation::CurrentSprite() const {
  if (const engine::UISprite* w = widget_.get()) return w->spriteName();
  if (const engine::SpriteRenderer* r = renderer_.get()) return r->spriteName();
  return {};
}

void SpriteAnimation::SetAlpha(float a) {
  if (engine::UISprite* w = widget_.get())
    w->SetAlpha(a);
  else if (engine::SpriteRenderer* r = renderer_.get())
    r->color.a = a;
}

bool SpriteAnimation::IsHidden() const {
  if (const engine::UISprite* w = widget_.get()) return w->alpha() == 0;
  if (const engine::SpriteRenderer* r = renderer_.get()) return r->color.a == 0;
  // With neither widget nor renderer there is nothing to see, so it counts as hidden.
  return true;
}

void SpriteAnimation::Show() { SetAlpha(1); }
void SpriteAnimation::Hide() { SetAlpha(0); }

}  // namespace game
