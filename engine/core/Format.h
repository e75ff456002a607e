#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);

template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    std::ostringstream s;
    s << value;
    return s.str();
  }
}
}  // namespace detail

/// Fills "{0}", "{1}" ... in `pattern` with the arguments, the way the game's log lines are
/// written ("<color=#ff0000>{0}</color>"). "{{" and "}}" stand for braces; a placeholder without
/// an argument is kept as it is. Booleans read "True" / "False".
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return detail::FormatIndexed(pattern, {detail::ToText(args)...});
}

}  // namespace engine
