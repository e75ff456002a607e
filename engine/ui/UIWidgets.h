#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class Image;

/// A sprite from an atlas ("atlas/name"), stretched to the widget's size (natural size: the
/// sprite's pixels).
class UISprite : public UIWidget {
 public:
  const std::string& spriteName() const { return spriteName_; }
  void SetSprite(std::string_view name);
  const Sprite* sprite() const;

  void Draw(DrawList& list) override;
  void ListTextures(std::vector<TextureId>& out) const override;
  void Fields(FieldVisitor& v);

 protected:
  Vec2 naturalSize() const override;

 private:
  std::string spriteName_;
  mutable const Sprite* sprite_ = nullptr;
  mutable std::string lookedUp_;
};

/// UTF-8 text (Latin and Chinese alike) `fontSize` virtual pixels a line, aligned about the
/// pivot.
class UILabel : public UIWidget {
 public:
  enum class Alignment : std::uint8_t { Left, Center, Right };

  std::string text;
  int fontSize = 32;
  Alignment alignment = Alignment::Center;

  void Draw(DrawList& list) override;
  void Fields(FieldVisitor& v);

 protected:
  Vec2 naturalSize() const override;

 private:
  /// Pixels the text image is made at: at least the font size, so it stays sharp.
  int RasterSize() const;
};

/// A picture from a file or from bytes in memory (a downloaded PNG), natural size its pixels.
class UITexture : public UIWidget {
 public:
  ~UITexture() override;
  /// False (and a warning) when it is not a picture; the widget then draws nothing.
  bool SetFile(const std::string& path);
  bool SetBytes(std::vector<std::uint8_t> bytes);
  /// A picture downloaded from outside: PNG or JPEG only (Image::FromDownload).
  bool SetDownload(std::vector<std::uint8_t> bytes);
  bool SetImage(const Image& image);
  TextureId texture() const { return texture_; }
  int textureWidth() const { return textureWidth_; }
  int textureHeight() const { return textureHeight_; }

  void Draw(DrawList& list) override;
  void ListTextures(std::vector<TextureId>& out) const override;

 protected:
  Vec2 naturalSize() const override;

 private:
  void Release();

  TextureId texture_ = 0;
  int textureWidth_ = 0, textureHeight_ = 0;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<UILabel::Alignment> {
  static constexpr std::pair<UILabel::Alignment, const char*> kValues[] = {
      {UILabel::Alignment::Left, "Left"},
      {UILabel::Alignment::Center, "Center"},
      {UILabel::Alignment::Right, "Right"}};
};

}  // namespace engine
