#pragma once

#include <string>
#include <utility>

#include "engine/scene/FieldVisitor.h"

namespace game {

/// The companion species. Only the flying kind behaves differently (it flies off); the others
/// differ in their content only.
enum class DinosaurKind {
  Protoceratops = 0,
  Pterosauria = 1,
  Chasmosaurus = 2,
  Pachycephalosaurus = 3,
  Stegosaurus = 4,
  Ankylosaurus = 5,
  Diplodocus = 6
};

/// A companion's animation names, set in the level content.
struct DinosaurAnimation {
  /// The resting loop.
  std::string idle_1;
  /// Fidgets, played once; idle_3 also follows each howl.
  std::string idle_2;
  std::string idle_3;
  std::string howl;
  /// Running (or flying) away, looping.
  std::string run;
  /// The flying kind's take-off, looping.
  std::string runPrepare;

  void Fields(engine::FieldVisitor& v) {
    v("idle_1", idle_1);
    v("idle_2", idle_2);
    v("idle_3", idle_3);
    v("howl", howl);
    v("run", run);
    v("runPrepare", runPrepare);
  }
};

}  // namespace game

template <>
struct engine::EnumNames<game::DinosaurKind> {
  static constexpr std::pair<game::DinosaurKind, const char*> kValues[] = {
      {game::DinosaurKind::Protoceratops, "Protoceratops"},
      {game::DinosaurKind::Pterosauria, "Pterosauria"},
      {game::DinosaurKind::Chasmosaurus, "Chasmosaurus"},
      {game::DinosaurKind::Pachycephalosaurus, "Pachycephalosaurus"},
      {game::DinosaurKind::Stegosaurus, "Stegosaurus"},
      {game::DinosaurKind::Ankylosaurus, "Ankylosaurus"},
      {game::DinosaurKind::Diplodocus, "Diplodocus"}};
};
