#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class SpriteRenderer;
class UISprite;
}  // namespace engine

namespace game {

enum class LastFrameType { Null = 0, Empty = 1, FirstFrame = 2 };

/// A frame-by-frame animation of a sprite: its frames are the sprites of its atlas whose names
/// start with `m_Prefix`, in name order. Drives the widget sprite on its object, or a world
/// sprite renderer where the object has no widget.
class SpriteAnimation : public engine::Behaviour {
 public:
  float m_Delay = 0;
  std::string m_Prefix;
  bool m_Loop = true;
  bool m_AutoPlay = true;
  bool m_StartHide = false;
  bool m_PixelPerfect = false;
  LastFrameType m_LastFrameType = LastFrameType::Null;
  float m_DefaultDelta = 0.1f;
  int m_StartFrame = 0;
  /// Seconds per frame; padded with m_DefaultDelta up to one entry per frame.
  std::vector<float> m_FixedDeltas;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  void Update() override;

  const std::string& Prefix() const { return m_Prefix; }
  void SetPrefix(const std::string& prefix);
  bool IsPlaying() const { return isPlaying_; }
  void Play(bool forward);
  void Pause() { isPlaying_ = false; }
  void Resume() { isPlaying_ = true; }
  void ShowFrame(int index);
  bool IsHidden() const;
  void Show();
  void Hide();

  int frameIndex() const { return frameIndex_; }
  const std::vector<std::string>& frameNames() const { return frameNames_; }
  /// The sprite shown now ("atlas/name"), or empty.
  std::string CurrentSprite() const;

 private:
  void BuildFrameList();
  void ShowCurrent();
  void SetAlpha(float a);
  std::string AtlasName() const;

  engine::Ref<engine::UISprite> widget_;
  engine::Ref<engine::SpriteRenderer> renderer_;
  std::vector<std::string> frameNames_;
  bool isPlaying_ = false;
  int frameIndex_ = 0;
  float elapsed_ = 0;
  bool isForward_ = true;
};

}  // namespace game

template <>
struct engine::EnumNames<game::LastFrameType> {
  static constexpr std::pair<game::LastFrameType, const char*> kValues[] = {
      {game::LastFrameType::Null, "Null"},
      {game::LastFrameType::Empty, "Empty"},
      {game::LastFrameType::FirstFrame, "FirstFrame"}};
};
