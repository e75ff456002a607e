#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Content JSON nested deeper than this is refused. Nothing we ship comes near it, and copying,
/// comparing or writing a value goes one call deeper per level, so a file nested 100 000 deep
/// would run the stack out long after it was parsed; a thousand levels are a few hundred KB of
/// stack at worst. It leaves room for hierarchies past the scene builder's own limit (two levels
/// a generation: the object and its "children" list), which cuts those off with a warning and
/// loads the rest.
inline constexpr int kMaxJsonDepth = 1024;

/// Parses the text of a content file: a scene, template, skeleton, animator, sound recipe, touch
/// script, recording line or bundle entry. Every engine reader of such text goes through here.
/// Nothing, with the reason in `error`, when the text is not JSON ("malformed JSON (byte 12):
/// ...") or nests deeper than kMaxJsonDepth ("JSON nested deeper than 1024 levels (byte 2000)").
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
