#include "engine/scene/JsonParse.h"

namespace engine {

namespace {

// The offset of the bracket that opens one level too many, or npos. A plain scan (no recursion,
// strings skipped) before the parser sees the text; malformed text is left to the parser.
std::size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
  if (const std::size_t at = TooDeepAt(text); at != std::string_view::npos) {
    if (error)
      *error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (byte " +
               std::to_string(at) + ")";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    if (error) {
      // The parser's own text has its line and column; the byte offset helps with minified files.
      std::string what = e.what();
      if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
      *error = "malformed JSON (byte " + std::to_string(e.byte) + "): " + what;
    }
  } catch (const std::exception& e) {
    if (error) *error = std::string("malformed JSON: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace engine
