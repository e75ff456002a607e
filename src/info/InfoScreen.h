#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Object;
class Runtime;
class Settings;
}  // namespace engine

namespace game {

/// What the privacy, contact and rating screens share: the language, opening a panel over the
/// scene, and leaving the game by a link.
namespace info {

/// The current language is Chinese (simplified); every other one shows the English variant.
bool IsChinese();

/// Makes the built-in resource `name` a child of the UI root and registers it with the scene's
/// back key, so the key closes it. Null (and an error line) when it cannot be made.
engine::Object* OpenPanel(engine::Runtime& runtime, const std::string& name);

/// Runs `open` behind the parental gate when the root asks for it (_UseKidLock), else at once.
/// Every link that leaves the game from a screen comes through here.
void BehindGate(engine::Runtime& runtime, std::function<void()> open);

/// Hands `url` to the platform's open-link operation (which refuses anything but http(s) and
/// store links); false when it was not opened.
bool OpenUrl(engine::Runtime& runtime, const std::string& url);

/// An integer setting, read so that a value of the wrong kind or a damaged one counts as unset
/// (0) instead of stranding the counter that lives in it.
int ReadCounter(const engine::Settings& settings, std::string_view key);

}  // namespace info
}  // namespace game
