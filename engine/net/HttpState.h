#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/Http.h"

namespace engine {

/// What a request and its client share. Only engine/net reads this header.
struct HttpRequest::State {
  std::string url;
  HttpOptions options;
  std::uint64_t serial = 0;

  bool done = false;
  std::string error;
  long status = 0;
  std::string body;
  std::vector<std::function<void(const HttpRequest&)>> onDone;

  /// The client that runs it; null once it finished or the client went away.
  HttpClient::Impl* owner = nullptr;
  /// A reason to fail without a transfer (refused scheme, no network), decided at start.
  std::string refusal;
  CURL* easy = nullptr;
  curl_mime* mime = nullptr;
  bool overCap = false;
  /// Redirects followed by hand (remote content); the URL now fetched.
  int redirects = 0;
  std::string currentUrl;
  char curlError[CURL_ERROR_SIZE] = {};
};

void CancelRequest(HttpClient::Impl& client, HttpRequest::State& state);

}  // namespace engine
