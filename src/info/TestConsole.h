#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// The debug console's panel: the on-screen list of log messages of debug builds, drawn over
/// the game with a Clear and a Show/Hide button. The content knows it by this name.
class MyDebug : public engine::Behaviour {
 public:
  /// The newest entries kept; older ones are dropped so a long debug run stays bounded.
  static constexpr std::size_t kMaxEntries = 200;

  void Start() override;
  void LateUpdate() override;

  void AddConsoleEntry(std::string name, std::string message);
  void Clear();
  void Toggle();

  /// Listed messages, oldest first, and the stack trace of each.
  std::vector<std::string> names;
  std::vector<std::string> messages;
  bool visible = false;
  std::string toggleLabel = "Show";
  engine::Vec2 scrollPosition{};
  /// Screen width in pixels over 720, in integer division, taken when the overlay starts.
  float scale = 0;

  /// The size factor for a screen `width` pixels wide.
  static float ScaleFor(int width) { return static_cast<float>(width / 720); }
};

/// The debug console, not a test: while it exists it listens to the engine's log and lists the
/// message types it is set to show in the MyDebug panel it adds to its own object. The name is
/// the one the content (Prefabs/DebugConsole) uses.
class TestConsole : public engine::Behaviour {
 public:
  static constexpr int messagesNum = 200;

  void Fields(engine::FieldVisitor& v);
  void Awake() override;
  void OnDestroy() override;

  /// The log notification: lists the message when its type is wanted.
  void OnLogMessage(const std::string& message, const std::string& stackTrace,
                    engine::LogType type);

  std::string output;
  std::string stack;
  bool isLog = true;
  bool isWarning = true;
  bool isError = true;
  bool isException = true;

  MyDebug* overlay() const { return overlay_; }

 private:
  MyDebug* overlay_ = nullptr;
  engine::Log::HandlerId subscription_ = 0;
};

}  // namespace game
