/*
 * Shows engine log messages on screen through two cooperating components. TestConsole subscribes
 * to the log in Awake, adds a MyDebug to its own object, and turns each wanted message into a pair
 * of strings for AddConsoleEntry. MyDebug keeps the pairs in two parallel lists and draws the
 * buttons and the list anew in each LateUpdate. TestConsole must unsubscribe before it goes, since
 * the log's handler points straight at it.
 */
#include "src/info/TestConsole.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"

namespace game {

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

// ---- TestConsole -------------------------------------------------------------------------

void TestConsole::Fields(engine::FieldVisitor& v) {
  v("isLog", isLog);
  v("isWarning", isWarning);
  v("isError", isError);
  v("isException", isException);
}

void TestConsole::Awake() {
  subscription_ =
      log().Subscribe([this](const std::string& message, const std::string& stackTrace,
                             engine::LogType type) { OnLogMessage(message, stackTrace, type); });
  // Messages arriving between the subscription above and this line are kept in output and stack
  // but not listed, as overlay_ is still null.
  overlay_ = object().AddComponent<MyDebug>();
  overlay_->AddConsoleEntry("调试测试程序", std::string("已启动！") + "isLog : " + BoolText(isLog) +
                                                "; isWarning : " + BoolText(isWarning) +
                                                "; isError : " + BoolText(isError) +
                                                "; isException : " + BoolText(isException));
}

void TestConsole::OnDestroy() {
  if (subscription_) log().Unsubscribe(subscription_);
  subscription_ = 0;
  overlay_ = nullptr;
}

void TestConsole::OnLogMessage(const std::string& message, const std::string& stackTrace,
                               engine::LogType type) {
  output = message;
  stack = stackTrace;
  // The tag doubles as the filter: it stays null for a switched-off type and for asserts, and then
  // nothing is listed below.
  const char* tag = nullptr;
  switch (type) {
    case engine::LogType::Error:
      if (isError) tag = "<color=#A90404FF>";
      break;
    case engine::LogType::Warning:
      if (isWarning) tag = "<color=#0002FFFF>";
      break;
    case engine::LogType::Log:
      if (isLog) tag = "<color=#000000FF>";
      break;
    case engine::LogType::Exception:
      if (isException) tag = "<color=#A90404FF>";
      break;
    case engine::LogType::Assert: break;
  }
  if (!tag || !overlay_) return;
  overlay_->AddConsoleEntry(tag + message + "</color>", tag + stackTrace + "</color>");
}

// ---- MyDebug -----------------------------------------------------------------------------

void MyDebug::Start() {
  // Without a renderer the fallback width gives 1280 / 720 = 1.
  const auto* renderer = runtime().Get<engine::Renderer>();
  scale = ScaleFor(renderer ? renderer->screenWidth() : 1280);
}

void MyDebug::AddConsoleEntry(std::string name, std::string message) {
  names.push_back(std::move(name));
  messages.push_back(std::move(message));
  // Both lists lose the same count from the front, so index i keeps pairing a message with its
  // trace; at 201 entries one is dropped.
  if (names.size() > kMaxEntries) {
    const auto drop = static_cast<std::ptrdiff_t>(names.size() - kMaxEntries);
    names.erase(names.begin(), names.begin() + drop);
    messages.erase(messages.begin(), messages.begin() + drop);
  }
}

void MyDebug::Clear() {
  names.clear();
  messages.clear();
}

void MyDebug::Toggle() {
  visible = !visible;
  toggleLabel = visible ? "Hide" : "Show";
}

void MyDebug::LateUpdate() {
  auto* renderer = runtime().Get<engine::Renderer>();
  if (!renderer) return;
  engine::Overlay& gui = renderer->overlay();
  const float s = scale;
  const auto w = static_cast<float>(renderer->screenWidth());
  const auto h = static_cast<float>(renderer->screenHeight());
  const int buttonFont = static_cast<int>(20 * s);

  // The buttons come before the visibility check, as a hidden panel needs its Show button to come
  // back. A click acts at once, so the list drawn below already reflects it.
  if (gui.Button({w - 140 * s, h - 70 * s, 50 * s, 50 * s}, "Clear", buttonFont)) Clear();
  if (gui.Button({w - 70 * s, h - 70 * s, 50 * s, 50 * s}, toggleLabel, buttonFont)) Toggle();
  if (!visible) return;

  const engine::ScreenRect view{25 * s, 10 * s, 0.8f * w, 0.5f * h};
  scrollPosition.y = gui.BeginScrollView(view, scrollPosition.y, 300 * s + 75000);
  const int font = std::max(1, static_cast<int>(10 * s));
  float y = 50 * s;
  for (std::size_t i = 0; i < names.size(); ++i) {
    y += 10 * s;
    const std::string text = " <" + std::to_string(i + 1) + "> " + names[i] + " : " + messages[i];
    // Word-wrapped over the screen's width: the height grows by one line per screen width.
    const engine::TextImage image = renderer->text().Get(engine::StripRichText(text), font);
    // An image 2000 pixels wide on a 1280 pixel screen gives ceil(1.56) = 2 lines. The outer max
    // keeps at least one line for empty text, the inner one avoids dividing by zero.
    const float lines =
        std::max(1.0f, std::ceil(static_cast<float>(image.width) / std::max(w, 1.0f)));
    const float height = lines * static_cast<float>(std::max(image.height, font));
    gui.Label({view.x, view.y + y, w, height}, engine::StripRichText(text), font,
              engine::Color::Black());
    y += height + 10 * s;
  }
  gui.EndScrollView();
}

}  // namespace game
