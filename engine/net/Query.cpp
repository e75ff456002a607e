/*
 * Builds escaped URLs from plain text: field lists become query strings that can be joined to an
 * existing URL, and file paths become file URLs. The shared escaping works byte by byte, so UTF-8
 * text needs no decoding.
 */
#include "engine/net/Http.h"

namespace engine {

namespace {
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}
}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // A signed char above 127 would shift to a negative index below; unsigned, 0xC3 becomes %C3.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string BuildQuery(const HttpFields& fields) {
  std::string out;
  for (const auto& [key, value] : fields) {
    // Even an empty key leaves its '=' behind, so the next field still gets a separator.
    if (!out.empty()) out += '&';
    out += PercentEncode(key);
    out += '=';
    out += PercentEncode(value);
  }
  return out;
}

std::string WithQuery(std::string url, const HttpFields& fields) {
  if (fields.empty()) return url;
  // A fragment stays last, after the query.
  std::string fragment;
  if (const auto hash = url.find('#'); hash != std::string::npos) {
    fragment = url.substr(hash);
    url.resize(hash);
  }
  // Searched once the fragment is off, since a '?' inside a fragment starts no query. With y=2,
  // "/a?x=1#top" becomes "/a?x=1&y=2#top".
  const bool hasQuery = url.find('?') != std::string::npos;
  if (hasQuery && url.back() != '?' && url.back() != '&') url += '&';
  if (!hasQuery) url += '?';
  return url + BuildQuery(fields) + fragment;
}

std::string FileUrl(std::string_view path) {
  std::string out = "file://";
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto slash = path.find('/', start);
    const auto end = slash == std::string_view::npos ? path.size() : slash;
    out += PercentEncode(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    out += '/';
    start = slash + 1;
  }
  return out;
}

}  // namespace engine
