#pragma once

#include <memory>
#include <string>

#include "engine/net/Http.h"
#include "engine/routine/Routine.h"

namespace engine {
class Runtime;
}

namespace game {

/// The plain request for one bundle file: through the HTTP client when the game has one (a
/// local path goes as a file:// location), else a direct read of a local file. Sized like the
/// bundles the engine accepts, and bounded in time by the client's limits.
///
///   BundleRequest request = BundleRequest::Start(runtime, location);
///   co_await request;
///   if (!request.ok()) log.Error(request.error());
class BundleRequest {
 public:
  static BundleRequest Start(engine::Runtime& runtime, const std::string& location);

  bool done() const;
  bool ok() const { return done() && error().empty(); }
  /// One line saying what went wrong; empty on success.
  std::string error() const;
  /// The file's bytes once done.
  std::string bytes() const;

  engine::Poll<void> operator co_await() const {
    return engine::Poll<void>{[state = state_] { return BundleRequest(state).done(); }};
  }

 private:
  struct State {
    engine::HttpRequest http;  // empty when the file was read directly
    bool done = false;
    std::string error;
    std::string bytes;
  };
  explicit BundleRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

}  // namespace game
