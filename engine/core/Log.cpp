/*
 * Fans each message out to handlers and then to stderr, with rich-text tags turned into ANSI
 * colours or dropped. Handlers come first and get the raw text; only the terminal copy passes
 * through the tag renderer. Both public converters share that one renderer, which asks the tag
 * parser at every '<' and copies through whatever it declines.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace engine {

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log: return "log";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Exception: return "exception";
  }
  return "log";
}

// Asked once here, so redirecting stderr later does not change the choice between colours and
// plain text.
Log::Log() : colourTerminal_(isatty(fileno(stderr)) != 0) {}

Log::HandlerId Log::Subscribe(Handler handler) {
  handlers_.push_back({nextId_, std::move(handler), false});
  return nextId_++;
}

Log::HandlerId Log::Tap(Handler handler) {
  handlers_.push_back({nextId_, std::move(handler), true});
  return nextId_++;
}

void Log::Unsubscribe(HandlerId id) {
  std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  // A handler that logs would recurse forever; its own messages go to the terminal only.
  if (depth_ > 2) return;
  // Counts nested calls on this log: a handler may log, and so may a handler run by that call, but
  // a fourth level returns at once above.
  ++depth_;
  const std::string msg(message);
  const std::string trace(stackTrace);
  // Copy: a handler may subscribe or unsubscribe while we call it.
  const auto handlers = handlers_;
  for (const auto& e : handlers) {
    if (!e.always && !enabled_) continue;
    e.handler(msg, trace, type);
  }
  if (enabled_ && terminal_) {
    const char* prefix = type == LogType::Log ? "" : LogTypeName(type);
    std::string text = colourTerminal_ ? RichTextToAnsi(msg) : StripRichText(msg);
    if (*prefix)
      std::fprintf(stderr, "[%s] %s\n", prefix, text.c_str());
    else
      std::fprintf(stderr, "%s\n", text.c_str());
    // The trace is printed raw, with no tag handling.
    if (!trace.empty()) std::fprintf(stderr, "%s\n", trace.c_str());
  }
  --depth_;
}

namespace {

struct Tag {
  bool closing = false;
  std::string name;   // lower-case: color, b, i, size
  std::string value;  // after '=' for opening tags
  std::size_t length = 0;
};

// Parses a tag starting at text[pos] == '<'; only the tags rich text uses are recognised,
// so a lone '<' in a message ("a < b") stays as it is.
std::optional<Tag> ParseTag(std::string_view text, std::size_t pos) {
  auto end = text.find('>', pos);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(pos + 1, end - pos - 1);
  Tag tag;
  tag.length = end - pos + 1;
  if (!body.empty() && body[0] == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  auto eq = body.find('=');
  std::string_view name = body.substr(0, eq);
  for (char c : name) tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (eq != std::string_view::npos) {
    // A closing tag takes no value; returning nothing leaves the text as it was typed.
    if (tag.closing) return std::nullopt;
    tag.value = std::string(body.substr(eq + 1));
  }
  static constexpr std::string_view kKnown[] = {"color", "b", "i", "size"};
  if (std::find(std::begin(kKnown), std::end(kKnown), tag.name) == std::end(kKnown))
    return std::nullopt;
  if (tag.name == "color" && !tag.closing && tag.value.empty()) return std::nullopt;
  return tag;
}

// Accepts '#' with six or eight hex digits, or one of the names below in lower case; other values
// give no escape.
std::optional<std::string> ColourEscape(const std::string& value) {
  static constexpr std::pair<std::string_view, const char*> kNamed[] = {
      {"red", "ff0000"},   {"green", "00ff00"}, {"blue", "0000ff"},   {"yellow", "ffff00"},
      {"white", "ffffff"}, {"black", "000000"}, {"orange", "ffa500"}, {"cyan", "00ffff"}};
  std::string hex;
  if (!value.empty() && value[0] == '#') {
    hex = value.substr(1);
  } else {
    for (auto& [name, code] : kNamed)
      if (value == name) hex = code;
  }
  // An unknown name leaves hex empty and fails here. Eight digits pass, but only the first three
  // pairs are read, so alpha is ignored.
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  unsigned rgb[3];
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    std::string part = hex.substr(i * 2, 2);
    rgb[i] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
    // strtoul stops at the first non-hex character, so a pair such as "1g" ends early and is
    // refused.
    if (end != part.c_str() + 2) return std::nullopt;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "\x1b[38;2;%u;%u;%um", rgb[0], rgb[1], rgb[2]);
  return std::string(buf);
}

std::string Render(std::string_view text, bool ansi) {
  std::string out;
  out.reserve(text.size());
  std::vector<std::string> colours;  // open colour escapes, innermost last
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (auto tag = ParseTag(text, i)) {
        if (ansi && tag->name == "color") {
          if (!tag->closing) {
            auto esc = ColourEscape(tag->value);
            // A colour that cannot be read still pushes an empty entry; otherwise its closing tag
            // would pop the colour around it.
            colours.push_back(esc.value_or(""));
            out += colours.back();
          } else if (!colours.empty()) {
            colours.pop_back();
            // The reset ends all colouring, so the enclosing colour is written again: for blue
            // inside red, the inner closing tag emits the reset and then red.
            out += "\x1b[0m";
            if (!colours.empty()) out += colours.back();
          }
        }
        i += tag->length;
        continue;
      }
    }
    out += text[i++];
  }
  // Colours left open would otherwise run on into later terminal output.
  if (ansi && !colours.empty()) out += "\x1b[0m";
  return out;
}

}  // namespace

std::string StripRichText(std::string_view text) { return Render(text, false); }
std::string RichTextToAnsi(std::string_view text) { return Render(text, true); }

}  // namespace engine
