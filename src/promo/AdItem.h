#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UIWidgets.h"
#include "src/promo/PosterMove.h"
#include "src/promo/PromoRecords.h"

namespace game {

/// A picture of the wall (an icon or a poster): loads its app's picture from the cache or the
/// server, four attempts in all (after that the placeholder and spinner stay), and once it is
/// there opens the app's store page on a tap, behind the parental gate when the root asks.
class AdPicture : public engine::Behaviour {
 public:
  static constexpr int kAttempts = 4;

  engine::Ref<engine::Object> m_Empty, m_Loading;
  engine::Ref<engine::UITexture> m_Texture;

  void Load(const AdItemMessage& item);
  void OnTap();

  bool loaded() const { return !m_Empty && !m_Loading && hasItem_; }
  int failures() const { return failures_; }
  const AdItemMessage* item() const { return hasItem_ ? &item_ : nullptr; }

 protected:
  struct Kind {
    std::string file;  // the picture's file name
    engine::Vec2 size;
    bool sizeCollider;
  };
  virtual Kind KindOf(const AdItemMessage& item) const = 0;
  virtual void Labelled(const AdItemMessage&) {}
  void PictureFields(engine::FieldVisitor& v) {
    v("_Empty", m_Empty);
    v("_Loading", m_Loading);
    v("_Texture", m_Texture);
  }

 private:
  void Loaded(std::vector<std::uint8_t> bytes);
  void Failed(const std::string& error);

  AdItemMessage item_;
  bool hasItem_ = false;
  int failures_ = 0;
};

/// One icon of the wall's grid, with its app's name under it.
class AdItem : public AdPicture {
 public:
  engine::Ref<engine::UILabel> m_IconName;
  void Fields(engine::FieldVisitor& v) {
    PictureFields(v);
    v("_IconName", m_IconName);
  }
  void LoadIcon(const AdItemMessage& item) { Load(item); }

 protected:
  Kind KindOf(const AdItemMessage& item) const override {
    return {item.IconAdTexName + ".png", {100, 100}, true};
  }
  void Labelled(const AdItemMessage& item) override;
};

/// One poster of the wall's carousel; a drag on it slides the carousel.
class AdPoster : public AdPicture {
 public:
  engine::Ref<PosterMove> m_PosterMove;
  void Fields(engine::FieldVisitor& v) { PictureFields(v); }
  void Start() override;
  void LoadPoster(const AdItemMessage& item) { Load(item); }
  /// `delta` in UI units.
  void OnPosterDrag(engine::Vec2 delta);

 protected:
  Kind KindOf(const AdItemMessage& item) const override {
    return {item.BigAdTexName + ".jpg", {556, 268}, false};
  }
};

}  // namespace game
