#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Runtime;
class HttpClient;

/// Which waiting request starts first when more are queued than may run at once.
enum class HttpPriority : std::uint8_t { Low, Normal, High };

struct HttpOptions {
  HttpPriority priority = HttpPriority::Normal;
  /// Seconds to wait for the connection.
  double connectTimeout = 10;
  /// Seconds for the whole transfer, redirects included.
  double totalTimeout = 60;
  /// A response longer than this many bytes fails ("response larger than N bytes").
  /// Bundles keep the default; JSON and pictures ask lower.
  std::size_t maxBytes = kDefaultMaxBytes;
  /// The answer is untrusted content from a server: only https, or plain http to a loopback
  /// address, is fetched (never file://), and a redirect is followed only to the same scheme,
  /// host and port ("refused: ..." otherwise).
  bool remoteContent = false;

  static constexpr std::size_t kDefaultMaxBytes = 16u << 20;
};

/// Field names and values, in the order they are sent.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

enum class FormEncoding : std::uint8_t { UrlEncoded, Multipart };

struct HttpForm {
  HttpFields fields;
  FormEncoding encoding = FormEncoding::UrlEncoded;
};

/// One request, shared between whoever started it and the client. Copies name the same
/// request. A default-made one names nothing and reads as done with an error.
///
///   HttpRequest request = http.Get(url);
///   co_await request;                    // inside a routine
///   if (request.ok()) Use(request.text()); else log.Error(request.error());
class HttpRequest {
 public:
  struct State;

  HttpRequest() = default;
  explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool valid() const { return state_ != nullptr; }
  bool done() const;
  /// Done without an error.
  bool ok() const { return done() && error().empty(); }
  /// Empty on success; otherwise one line saying what went wrong (a status of 400 or more
  /// reads "HTTP 404 from URL").
  std::string_view error() const;
  /// The last HTTP status seen (0 for file:// and for transfers that never got an answer).
  long status() const;
  std::string_view url() const;
  /// The response body (what arrived so far while not done).
  std::span<const std::uint8_t> bytes() const;
  std::string_view text() const;

  /// Calls `onDone` when the request finishes (at once if it already has). Runs on the main
  /// thread, inside the client's per-frame pump (or inside Cancel); an exception it throws there
  /// is logged, never passed on to the frame.
  void OnDone(std::function<void(const HttpRequest&)> onDone) const;
  /// Stops the transfer; the request finishes with the error "cancelled".
  void Cancel() const;

  /// `co_await request` inside a routine resumes in the first routine pass after it finished.
  Poll<void> operator co_await() const {
    return Poll<void>{[state = state_] { return HttpRequest(state).done(); }};
  }

 private:
  std::shared_ptr<State> state_;
};

/// The game's HTTP client over libcurl's multi interface, pumped once a frame in the Events
/// phase on the main thread. Constructing one provides it as a runtime service
/// (`runtime.Get<HttpClient>()`) and adds its per-frame pump; destroying it removes both and
/// finishes every unfinished request with the error "cancelled", without calling their on-done
/// callbacks (what they would reach may already be gone at shutdown).
///
/// Only http, https and file locations are fetched, a file location only when it names a
/// regular file (a pipe would block the frame for ever: "not a regular file (URL)"); redirects
/// go to http(s) only, at most 5 of them; TLS certificates are verified. Every finished request
/// writes a trace `http` event.
class HttpClient {
 public:
  explicit HttpClient(Runtime& runtime);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// By default at most this many transfers run at once; the rest wait, highest priority
  /// first, then oldest first.
  static constexpr int kMaxRunning = 8;
  void SetMaxRunning(int count);

  /// Spaces and control characters in `url` are sent percent-encoded (a local folder may hold
  /// spaces); the request's `url()` and the trace keep it as given.
  HttpRequest Get(std::string url, HttpOptions options = {});
  HttpRequest PostForm(std::string url, const HttpForm& form, HttpOptions options = {});

  /// Advances every transfer and finishes the completed ones. The frame calls this; tests
  /// may call it directly.
  void Pump();

  /// Whether the network is reachable. On the desktop this is a setting (default on); switching
  /// it off simulates no network: new http(s) requests then fail with "network unreachable"
  /// (file:// still works).
  bool IsReachable() const { return reachable_; }
  void SetReachable(bool reachable) { reachable_ = reachable; }
  /// Only this machine is reached: an http(s) request to any host but a loopback address fails
  /// with "network unreachable" before anything is looked up (the tests' network).
  bool loopbackOnly() const { return loopbackOnly_; }
  void SetLoopbackOnly(bool only) { loopbackOnly_ = only; }

  /// Requests started and not yet finished.
  std::size_t pendingCount() const;

  struct Impl;

 private:
  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
  std::uint32_t systemId_ = 0;
  bool reachable_ = true;
  bool loopbackOnly_ = false;
};

/// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
std::string PercentEncode(std::string_view text);
/// "k1=v1&k2=v2" with every key and value percent-encoded; empty for no fields.
std::string BuildQuery(const HttpFields& fields);
/// `url` with the query appended after "?" (or "&" when it already has a query).
std::string WithQuery(std::string url, const HttpFields& fields);
/// The file:// location of a local path, each path segment percent-encoded.
std::string FileUrl(std::string_view path);

/// Where a URL leads: its scheme (lower case), host (as curl reads it, an IPv6 address in
/// brackets) and port (the scheme's default when none is written).
struct UrlOrigin {
  std::string scheme, host;
  long port = 0;
  bool operator==(const UrlOrigin&) const = default;
};
/// Nothing when `url` does not parse as an absolute URL with a host.
std::optional<UrlOrigin> OriginOf(std::string_view url);
/// "localhost", an address of 127.0.0.0/8 or ::1: a host that never leaves the machine.
bool IsLoopbackHost(std::string_view host);
/// Whether remote content may come from `url`: https anywhere, plain http only from a loopback
/// host, nothing else (no file://, no other scheme). `why` says what is wrong.
bool IsRemoteContentUrl(std::string_view url, std::string* why = nullptr);

}  // namespace engine
