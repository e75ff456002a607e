#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "src/promo/AdButton.h"

namespace game {

/// The promotion wall: a row of posters that slides by itself over a grid of app icons, laid
/// out from the wall configuration the button fetched. Taps open store pages (AdItem). It
/// closes by its close button or the back key, giving its pictures back as it goes.
class AdView : public engine::Behaviour {
 public:
  static constexpr const char* kTemplate = "Ad/AdView";
  static constexpr float kPosterSpacing = 570;
  static constexpr float kPosterY = -145;
  static constexpr float kGridX = -310, kGridY = -345;
  static constexpr float kCellW = 122, kCellH = 128;
  static constexpr int kColumns = 6;

  /// Template names of one icon and one poster.
  std::string m_AdItem = "Ad/AdItem", m_AdPoster = "Ad/AdPoster";
  engine::Ref<engine::Object> m_Close, m_MoveView, m_PosterMove, m_Down, m_Root, m_BG;
  /// The button that opened the wall (set by it).
  engine::Ref<AdButton> m_AdButton;

  void Fields(engine::FieldVisitor& v) {
    v("_AdItem", m_AdItem);
    v("_AdPoster", m_AdPoster);
    v("_Close", m_Close);
    v("_MoveView", m_MoveView);
    v("_PosterMove", m_PosterMove);
    v("_Down", m_Down);
    v("_Root", m_Root);
    v("_BG", m_BG);
  }
  void Start() override;

  void PlacePosters(std::vector<std::int32_t> list);
  void OnCloseTap();
  /// Closes the wall (once): the button cycles again, touches come back, the wall and its
  /// pictures go.
  void CloseWall();

  /// Where the k-th poster (from 0) goes: 0, -570, +570, -1140, +1140, ...
  static float PosterX(int k);
  std::size_t posterCount() const { return posters_; }
  std::size_t iconCount() const { return icons_; }

 private:
  engine::Routine PosterRoutine(std::vector<std::int32_t> list);
  engine::Routine IconRoutine(std::vector<std::int32_t> list);
  float WindowHeight() const;

  std::size_t posters_ = 0, icons_ = 0;
  bool closed_ = false;
};

}  // namespace game
