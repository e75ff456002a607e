/*
 * Collects a frame's rectangles, images, text and buttons into a draw list in pixels, with clip
 * boxes kept beside it in clips_. Open scroll views shift what is drawn inside them and supply the
 * box it is clipped to. SetPointer and AddScroll gather input that Button and BeginScrollView read
 * while drawing, so input has to arrive before those calls. EndFrame then drops the commands and
 * the one-frame input.
 */
#include "engine/render/Overlay.h"

#include <algorithm>

#include "engine/render/TextCache.h"

namespace engine {

namespace {
Bounds2 ToBounds(ScreenRect r) { return {{r.x, r.y}, {r.x + r.width, r.y + r.height}}; }
}  // namespace

Vec2 Overlay::Offset() const {
  Vec2 o{};
  // Nested views add up: scrolls of 30 and 10 move content up by 40 pixels.
  for (const Scroll& s : scrollStack_) o.y -= s.scroll;
  return o;
}

DrawState Overlay::State(TextureId texture) {
  DrawState s;
  s.texture = texture;
  s.key.order = submission_++;  // immediate mode: the call order is the drawing order
  return s;
}

void Overlay::DrawRect(ScreenRect rect, Color color) {
  const Vec2 o = Offset();
  const std::size_t before = list_.items().size();
  list_.AddRect(State(),
                {Vec2{rect.x, rect.y} + o, Vec2{rect.x + rect.width, rect.y + rect.height} + o},
                color);
  // The item count shows whether AddRect really added something; a clip without an item would
  // shift the clips of later items.
  if (list_.items().size() > before)
    clips_.push_back(scrollStack_.empty() ? Bounds2{} : ToBounds(scrollStack_.back().view));
}

void Overlay::DrawTexture(ScreenRect rect, TextureId texture, Color tint) {
  if (!texture) return;
  const Vec2 o = Offset();
  // Pixels run y down here, so the image's top row goes to the rect's top edge.
  const Vec2 corners[4] = {Vec2{rect.x, rect.y + rect.height} + o,
                           Vec2{rect.x + rect.width, rect.y + rect.height} + o,
                           Vec2{rect.x + rect.width, rect.y} + o, Vec2{rect.x, rect.y} + o};
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  list_.AddQuad(State(texture), corners, uvs, tint);
  Bounds2 clip = ToBounds(rect);
  clip.min += o;
  clip.max += o;
  if (!scrollStack_.empty()) {
    const Bounds2 view = ToBounds(scrollStack_.back().view);
    clip.min = {std::max(clip.min.x, view.min.x), std::max(clip.min.y, view.min.y)};
    clip.max = {std::min(clip.max.x, view.max.x), std::min(clip.max.y, view.max.y)};
    // An empty overlap gets a zero-width box of its own, not the default box that items outside
    // scroll views get.
    if (clip.max.x <= clip.min.x || clip.max.y <= clip.min.y) clip = {{0, 0}, {0, 1}};
  } else {
    clip = {};
  }
  clips_.push_back(clip);
}

void Overlay::Label(ScreenRect rect, std::string_view utf8, int pixelSize, Color color) {
  const TextImage image = text_.Get(utf8, pixelSize);
  if (!image.texture) return;
  const Vec2 o = Offset();
  // The quad takes the image's size, not the rect's, so text is never stretched.
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  const Vec2 corners[4] = {Vec2{rect.x, rect.y + h} + o, Vec2{rect.x + w, rect.y + h} + o,
                           Vec2{rect.x + w, rect.y} + o, Vec2{rect.x, rect.y} + o};
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  list_.AddQuad(State(image.texture), corners, uvs, color);
  Bounds2 clip = ToBounds(rect);
  clip.min += o;
  clip.max += o;
  if (!scrollStack_.empty()) {
    const Bounds2 view = ToBounds(scrollStack_.back().view);
    clip.min = {std::max(clip.min.x, view.min.x), std::max(clip.min.y, view.min.y)};
    clip.max = {std::min(clip.max.x, view.max.x), std::min(clip.max.y, view.max.y)};
    if (clip.max.x <= clip.min.x || clip.max.y <= clip.min.y) clip = {{0, 0}, {0, 1}};
  }
  clips_.push_back(clip);
}

bool Overlay::Button(ScreenRect rect, std::string_view utf8, int pixelSize) {
  const Vec2 o = Offset();
  ScreenRect hit = rect;
  hit.x += o.x;
  hit.y += o.y;
  const bool hover = hit.Contains(pointer_);
  // The button looks held only while the pointer is inside and the press also began there.
  const bool held = down_ && hit.Contains(pressStart_) && hover;
  DrawRect(rect, held ? Color{0.95f, 0.55f, 0.15f, 0.95f} : Color{1.0f, 0.7f, 0.2f, 0.9f});
  const TextImage image = text_.Get(utf8, pixelSize);
  // Centres the text: an 80 pixel image in a 200 pixel button starts 60 pixels in.
  Label({rect.x + (rect.width - image.width) * 0.5f, rect.y + (rect.height - image.height) * 0.5f,
         rect.width, rect.height},
        utf8, pixelSize, Color{0.2f, 0.1f, 0.05f, 1});
  return released_ && hover && hit.Contains(pressStart_);
}

float Overlay::BeginScrollView(ScreenRect view, float scroll, float contentHeight) {
  const bool inside = view.Contains(pointer_) && view.Contains(pressStart_);
  // With y down, dragging up by 20 gives a dragDelta_ of -20 and so raises the scroll by 20.
  if (down_ && inside) scroll -= dragDelta_;
  if (view.Contains(pointer_)) scroll -= wheel_;
  // Content 500 high in a 300 high view scrolls 0 to 200; shorter content stays at 0.
  scroll = std::clamp(scroll, 0.0f, std::max(contentHeight - view.height, 0.0f));
  // The backdrop is drawn before the push, so this view's own scroll does not move it.
  DrawRect(view, Color{0, 0, 0, 0.55f});
  // Content is laid out from the view's top; the stack offset moves it by the scroll.
  scrollStack_.push_back({view, scroll});
  return scroll;
}

void Overlay::EndScrollView() {
  if (!scrollStack_.empty()) scrollStack_.pop_back();
}

void Overlay::SetPointer(Vec2 position, bool down) {
  if (down && !down_) {
    pressed_ = true;
    pressStart_ = position;
    // Starting the drag at the press point keeps the jump from the previous pointer position out
    // of dragDelta_.
    lastDrag_ = position;
  }
  if (!down && down_) released_ = true;
  if (down) {
    // Moves are summed, since several can arrive within one frame.
    dragDelta_ += position.y - lastDrag_.y;
    lastDrag_ = position;
  }
  pointer_ = position;
  down_ = down;
}

void Overlay::EndFrame() {
  list_.Clear();
  clips_.clear();
  // A view left open does not carry over into the next frame.
  scrollStack_.clear();
  submission_ = 0;
  // down_ and pressStart_ are kept, so a press can last over many frames.
  pressed_ = released_ = false;
  dragDelta_ = wheel_ = 0;
}

}  // namespace engine
