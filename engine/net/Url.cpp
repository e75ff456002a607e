/*
 * Parses URLs with libcurl and decides which ones are acceptable for remote content. OriginOf
 * reduces a URL to its lower-case scheme, host and port, and IsRemoteContentUrl judges that
 * origin: https passes for every host, http only for a loopback one. Hosts are compared as text,
 * with no name lookup.
 */
#include <curl/curl.h>

#include <cctype>
#include <charconv>
#include <string>

#include "engine/net/Http.h"

namespace engine {

namespace {

std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) {
    curl_free(text);
    return std::nullopt;
  }
  // The text is libcurl's allocation, so it is copied before curl_free releases it.
  std::string out = text;
  curl_free(text);
  return out;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Four decimal octets, the first 127.
bool IsLoopbackV4(std::string_view host) {
  int octets = 0;
  int first = -1;
  while (!host.empty()) {
    const std::size_t dot = host.find('.');
    const std::string_view piece = host.substr(0, dot);
    int value = -1;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character it can't use and accepts a minus sign, hence the
    // checks on the end and on negative values: "1a" and "-1" both fail.
    if (piece.empty() || piece.size() > 3 || ec != std::errc() ||
        end != piece.data() + piece.size() || value < 0 || value > 255)
      return false;
    if (octets == 0) first = value;
    ++octets;
    if (dot == std::string_view::npos) break;
    host.remove_prefix(dot + 1);
    // Without this, a trailing dot would end the loop with four octets counted and let
    // "127.0.0.1." through.
    if (host.empty()) return false;
  }
  // Short forms such as "127.1" fail on the octet count.
  return octets == 4 && first == 127;
}

}  // namespace

std::optional<UrlOrigin> OriginOf(std::string_view url) {
  CURLU* handle = curl_url();
  if (!handle) return std::nullopt;
  std::optional<UrlOrigin> origin;
  if (curl_url_set(handle, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
    auto scheme = Part(handle, CURLUPART_SCHEME);
    auto host = Part(handle, CURLUPART_HOST);
    // With this flag libcurl fills in the scheme's default, such as 443 for https.
    auto port = Part(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (scheme && host && !host->empty()) {
      UrlOrigin o{Lower(*scheme), Lower(*host), 0};
      if (port) std::from_chars(port->data(), port->data() + port->size(), o.port);
      origin = o;
    }
  }
  curl_url_cleanup(handle);
  return origin;
}

bool IsLoopbackHost(std::string_view host) {
  // libcurl leaves the brackets on an IPv6 host; the bare form serves callers that pass one
  // directly.
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  return IsLoopbackV4(host);
}

bool IsRemoteContentUrl(std::string_view url, std::string* why) {
  const auto origin = OriginOf(url);
  auto refuse = [&](const char* what) {
    if (why) *why = what;
    return false;
  };
  if (!origin) return refuse("not an absolute http(s) URL with a host");
  if (origin->scheme == "https") return true;
  if (origin->scheme == "http") {
    if (IsLoopbackHost(origin->host)) return true;
    return refuse("plain http is taken only from a loopback address; use https");
  }
  return refuse("only https (or http from a loopback address) is taken");
}

}  // namespace engine
