#pragma once

#include <span>
#include <string_view>

namespace contentcheck {

/// What a string field of a component names.
enum class NameKind { Sprite, Sound, Skeleton, Animation, Animator, Scene, Template };

/// A component field whose text (a string, a list of them, or every string of a plain record
/// such as a dinosaur's animation names) names something the build makes or the content holds.
/// The component's own fields (their types, their JSON names) come from the registry; only this
/// meaning is written down here, and a test holds each entry to a real string field.
struct NameRole {
  const char* type;
  const char* field;
  NameKind kind;
  /// For animation names: the field giving the skeleton, either a skeleton name on the same
  /// component or a reference to a component that has one.
  const char* skeletonFrom = nullptr;
};

std::span<const NameRole> NameRoles();
/// The role of `type`.`field`, or nullptr.
const NameRole* FindRole(std::string_view type, std::string_view field);
const char* KindName(NameKind kind);

/// Animations the game's code plays by name on the skeleton a component refers to.
struct CodeAnimations {
  const char* type;
  const char* skeletonRef;
  std::span<const char* const> names;
  const char* table;  // where the names are written, for the message
};
std::span<const CodeAnimations> CodeAnimationTables();

}  // namespace contentcheck
