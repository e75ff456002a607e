/*
 * Answers a caller's questions about a request from the state it shares with the client. A request
 * without state reads as finished and failed, so callers need no check first. Views point into the
 * shared state and are not copies.
 */
#include <cstdint>

#include "engine/net/HttpState.h"

namespace engine {

bool HttpRequest::done() const { return !state_ || state_->done; }

std::string_view HttpRequest::error() const {
  return state_ ? std::string_view(state_->error) : std::string_view("no request");
}

long HttpRequest::status() const { return state_ ? state_->status : 0; }

std::string_view HttpRequest::url() const {
  return state_ ? std::string_view(state_->url) : std::string_view();
}

std::span<const std::uint8_t> HttpRequest::bytes() const {
  if (!state_) return {};
  return {reinterpret_cast<const std::uint8_t*>(state_->body.data()), state_->body.size()};
}

std::string_view HttpRequest::text() const {
  return state_ ? std::string_view(state_->body) : std::string_view();
}

void HttpRequest::OnDone(std::function<void(const HttpRequest&)> onDone) const {
  if (!onDone) return;
  if (done()) {
    onDone(*this);
    return;
  }
  // State exists here, because done() is true without one.
  state_->onDone.push_back(std::move(onDone));
}

void HttpRequest::Cancel() const {
  if (state_ && !state_->done && state_->owner) CancelRequest(*state_->owner, *state_);
}

}  // namespace engine
