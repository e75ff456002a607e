/*
 * Fetches one bundle file through the HTTP client or, without one, reads it from disk. Both ways
 * end in one shared state, which the accessors read from the HTTP request when it is valid and
 * from the direct result otherwise.
 */
#include "src/services/BundleRequest.h"

#include "engine/content/Bundle.h"
#include "engine/content/FileBytes.h"
#include "engine/core/Runtime.h"

namespace game {

BundleRequest BundleRequest::Start(engine::Runtime& runtime, const std::string& location) {
  auto state = std::make_shared<State>();
  if (auto* http = runtime.Get<engine::HttpClient>()) {
    // The client fetches locations only; a plain path (Android's folder) becomes one.
    const bool hasScheme = location.find("://") != std::string::npos;
    engine::HttpOptions options;
    // The same size limit applies to the direct read below.
    options.maxBytes = engine::Bundle::kMaxFileBytes;
    state->http = http->Get(hasScheme ? location : engine::FileUrl(location), options);
    return BundleRequest(state);
  }
  // The read below finishes before Start returns, so this request is done from the outset, whether
  // it failed or not.
  state->done = true;
  const auto path = engine::LocalPathOf(location);
  if (!path) {
    state->error = "Bundle " + location + ": there is no HTTP client to fetch it with";
    return BundleRequest(state);
  }
  std::string why;
  if (auto bytes = engine::ReadFileBytes(*path, engine::Bundle::kMaxFileBytes, &why))
    state->bytes = std::move(*bytes);
  else
    state->error = "Bundle " + location + ": " + why;
  return BundleRequest(state);
}

bool BundleRequest::done() const {
  // A moved-from request has no state. It counts as done, so waiting on it ends, while its error
  // text keeps ok() false.
  if (!state_) return true;
  return state_->http.valid() ? state_->http.done() : state_->done;
}

std::string BundleRequest::error() const {
  if (!state_) return "no request";
  return state_->http.valid() ? std::string(state_->http.error()) : state_->error;
}

std::string BundleRequest::bytes() const {
  if (!state_) return {};
  return state_->http.valid() ? std::string(state_->http.text()) : state_->bytes;
}

}  // namespace game
