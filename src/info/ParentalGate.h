#pragma once

#include <functional>

namespace engine {
class Runtime;
}

namespace game::info {

/// Puts `pass` behind the parental gate: it runs only once the gate is passed. The one place
/// the screens reach the gate.
void OpenParentalGate(engine::Runtime& runtime, std::function<void()> pass);

}  // namespace game::info
