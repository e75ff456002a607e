#pragma once

#include <cstdint>
#include <utility>

#include "engine/scene/FieldVisitor.h"

namespace game {

/// What the back key does in a scene when no popup is open. The first name keeps the spelling
/// the content uses.
enum class BackType : std::int32_t { Defult = 0, Quit = 1, Title = 2, EXP = 3 };

}  // namespace game

template <>
struct engine::EnumNames<game::BackType> {
  static constexpr std::pair<game::BackType, const char*> kValues[] = {
      {game::BackType::Defult, "Defult"},
      {game::BackType::Quit, "Quit"},
      {game::BackType::Title, "Title"},
      {game::BackType::EXP, "EXP"}};
};
