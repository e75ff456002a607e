// The tool service's HTTP requests and file reading.
#include <exception>

#include "engine/content/FileBytes.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/services/MgrTool.h"

namespace game {

namespace {

// A routine stopped while its request is on the way (ResetTools, a scene change) takes the
// transfer down with it instead of leaving it to finish for nobody.
struct CancelOnExit {
  // The handle sits in the coroutine's frame, so destroying the frame at any suspension point runs
  // the destructor below. That destructor also runs after a normal finish and when Send found no
  // client, so Cancel has to accept finished and empty requests too.
  engine::HttpRequest request;
  ~CancelOnExit() { request.Cancel(); }
};

// The form decides the verb: a null form, or one without fields, goes out as GET, so PostForm with
// an empty form sends no POST. Without an HttpClient the result is a default request, which
// ErrorOf recognises through valid().
engine::HttpRequest Send(engine::Runtime& runtime, const std::string& url,
                         const engine::HttpForm* form) {
  auto* http = runtime.Get<engine::HttpClient>();
  if (!http) return {};
  if (form && !form->fields.empty()) return http->PostForm(url, *form);
  return http->Get(url);
}

// Validity is tested first because ok() and error() only mean something for a request that was
// started. An empty optional stands for success.
std::optional<std::string> ErrorOf(const engine::HttpRequest& request, const std::string& url) {
  if (!request.valid()) return "no HTTP client to reach " + url;
  if (!request.ok()) return std::string(request.error());
  return std::nullopt;
}

// The failure is logged even when no action was given. The action gets exactly one of its two
// arguments, so a reply with a body of zero length still arrives as a text.
void Report(engine::Runtime& runtime, const engine::HttpRequest& request, const std::string& url,
            const RequestResult& action) {
  if (auto error = ErrorOf(request, url)) {
    runtime.log.Error(*error);
    if (action) action(error, std::nullopt);
    return;
  }
  if (action) action(std::nullopt, std::string(request.text()));
}

}  // namespace

void MgrTool::RouteResult(const std::optional<std::string>& error,
                          const std::optional<std::string>& text, const TextAction& success,
                          const TextAction& failure) {
  // An error wins over a text if both are set, and either action may be empty.
  if (error) {
    if (failure) failure(*error);
  } else if (text) {
    if (success) success(*text);
  } else if (failure) {
    failure(kEmptyResponse);
  }
}

void MgrTool::PostForm(std::string url, engine::HttpForm form, TextAction success,
                       TextAction failure) {
  // The lambda owns both actions, so they live as long as the routine holds it. It captures no
  // `this`, which works because RouteResult is static.
  StartRoutine(PostFormRoutine(
      runtime(), std::move(url), std::move(form),
      [success = std::move(success), failure = std::move(failure)](
          const std::optional<std::string>& error, const std::optional<std::string>& text) {
        RouteResult(error, text, success, failure);
      }));
}

engine::Routine MgrTool::PostFormRoutine(engine::Runtime& runtime, std::string url,
                                         engine::HttpForm form, RequestResult action) {
  CancelOnExit pending{Send(runtime, url, &form)};
  // An empty request is not awaited; the routine runs straight on and Report names the missing
  // client. The url, form and action are by-value parameters, so they survive the wait, while the
  // runtime is a reference and must outlive the routine.
  if (pending.request.valid()) co_await pending.request;
  Report(runtime, pending.request, url, action);
}

engine::Routine MgrTool::PostFormQuietRoutine(engine::Runtime& runtime, std::string url,
                                              engine::HttpForm form, TextAction action) {
  CancelOnExit pending{Send(runtime, url, &form)};
  if (pending.request.valid()) co_await pending.request;
  // A failure here ends in the log alone: the action is not called, so a caller cannot count on
  // hearing back.
  if (auto error = ErrorOf(pending.request, url)) {
    runtime.log.Error(*error);
    co_return;
  }
  if (action) action(std::string(pending.request.text()));
}

// No query leaves the url as it is, but an empty list still adds "?". For example "x" with a=1 and
// b=2 gives "x?a=1&b=2&".
std::string MgrTool::QueryUrl(std::string url, const std::optional<engine::HttpFields>& query) {
  if (!query) return url;
  url += '?';
  // Every pair ends in "&", the last one too: the servers are used to it.
  for (const auto& [key, value] : *query) {
    url += engine::PercentEncode(key);
    url += '=';
    url += engine::PercentEncode(value);
    url += '&';
  }
  return url;
}

engine::Routine MgrTool::GetWithQueryRoutine(engine::Runtime& runtime, std::string url,
                                             std::optional<engine::HttpFields> query,
                                             RequestResult action) {
  const std::string target = QueryUrl(std::move(url), query);
  CancelOnExit pending{Send(runtime, target, nullptr)};
  if (pending.request.valid()) co_await pending.request;
  Report(runtime, pending.request, target, action);
}

std::vector<std::uint8_t> MgrTool::ReadFileBytes(const std::string& path) {
  log().Info(" texture path:   " + path);
  // A file that cannot be read is an error line and nothing, never an exception in the loop.
  try {
    std::string error;
    // An empty file and a failed read both return an empty vector; only the log tells them apart.
    std::optional<std::string> bytes = engine::ReadFileBytes(path, kMaxFileBytes, &error);
    if (!bytes) {
      log().Error(engine::Format("MgrTool.ReadFileBytes: cannot read \"{0}\": {1}", path, error));
      return {};
    }
    log().Info(std::to_string(bytes->size()));
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
  } catch (const std::exception& e) {
    log().Error(engine::Format("MgrTool.ReadFileBytes: cannot read \"{0}\": {1}", path, e.what()));
    return {};
  }
}

}  // namespace game
