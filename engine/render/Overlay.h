#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class TextCache;

/// A rectangle on the screen in pixels, from the top-left corner (the overlay's own
/// convention, as immediate-mode screen drawing usually has it; cameras use bottom-left).
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
};

/// Immediate-mode drawing over the whole scene: call it every frame (from Update or
/// LateUpdate) for what should show that frame. Used for the white fade between scenes and
/// the debug console. Buttons and the scroll view read the pointer the input side feeds in
/// with SetPointer / AddScroll.
class Overlay {
 public:
  explicit Overlay(TextCache& text) : text_(text) {}

  void DrawRect(ScreenRect rect, Color color);
  void DrawTexture(ScreenRect rect, TextureId texture, Color tint = Color::White());
  /// Text from the rect's top-left, clipped to it.
  void Label(ScreenRect rect, std::string_view utf8, int pixelSize = 24,
             Color color = Color::White());
  /// True on the frame a press that began inside the button is released inside it.
  bool Button(ScreenRect rect, std::string_view utf8, int pixelSize = 28);

  /// A clipped view scrolled by dragging or the wheel; content drawn until EndScrollView is
  /// moved up by the returned scroll (pixels, 0 .. contentHeight - view height).
  float BeginScrollView(ScreenRect view, float scroll, float contentHeight);
  void EndScrollView();

  /// The pointer (a finger or the mouse) in overlay pixels, and whether it is down.
  void SetPointer(Vec2 position, bool down);
  void AddScroll(float pixels) { wheel_ += pixels; }

  /// What was asked for this frame, in pixels, y down.
  const DrawList& list() const { return list_; }
  const std::vector<Bounds2>& clips() const { return clips_; }
  /// Clears the commands and this frame's pointer edges (the renderer calls it after drawing).
  void EndFrame();

 private:
  Vec2 Offset() const;
  DrawState State(TextureId texture = 0);

  TextCache& text_;
  DrawList list_;
  std::vector<Bounds2> clips_;  // per item: 1 + index into scrolls; see State()
  struct Scroll {
    ScreenRect view;
    float scroll;
  };
  std::vector<Scroll> scrollStack_;
  int submission_ = 0;
  Vec2 pointer_{-1e9f, -1e9f};
  Vec2 pressStart_{-1e9f, -1e9f};
  Vec2 lastDrag_{};
  bool down_ = false, pressed_ = false, released_ = false;
  float dragDelta_ = 0, wheel_ = 0;
};

}  // namespace engine
