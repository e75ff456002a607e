#pragma once

#include <utility>

namespace engine {
template <class E>
struct EnumNames;
}

namespace game {

/// Where a lifting deck is (or is going): the gear bridge, the hanging decks and the scissor
/// bridge share it.
enum class LiftState { Down = 0, Up = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::LiftState> {
  static constexpr std::pair<game::LiftState, const char*> kValues[] = {
      {game::LiftState::Down, "Down"}, {game::LiftState::Up, "Up"}};
};
