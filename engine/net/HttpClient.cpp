/*
 * Runs http, https and file transfers through one curl multi handle, pumped from the frame. Queue
 * builds a state with either an easy handle or a refusal text and puts it in the waiting list.
 * StartWaiting moves states to the running list by priority, Pump lets curl advance them, and
 * CollectFinished works out each outcome. Finish is the common end: it releases the curl handles,
 * records the result and calls the callbacks. States are shared with the HttpRequest copies, so a
 * result outlives its transfer.
 */
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpState.h"

namespace engine {

using StatePtr = std::shared_ptr<HttpRequest::State>;

namespace {

// Shared by both ways of following: curl's own, and the count kept in FollowRedirect.
constexpr long kMaxRedirects = 5;

std::string SchemeOf(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return {};
  std::string scheme(url.substr(0, colon));
  // std::tolower is undefined for negative values, hence the step through unsigned char.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

// curl calls this once for each piece that arrives. Returning fewer bytes than were offered aborts
// the transfer, and overCap tells CollectFinished why. With maxBytes at 100 and 90 held, a piece
// of 10 is kept and one of 11 ends the transfer.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& state = *static_cast<HttpRequest::State*>(user);
  const std::size_t bytes = size * count;
  // Checked here because curl's own file-size limit is blind to chunked answers and file://.
  if (state.body.size() + bytes > state.options.maxBytes) {
    state.overCap = true;
    return 0;
  }
  // Nothing may unwind through curl's C frames.
  try {
    state.body.append(data, bytes);
  } catch (...) {
    state.overCap = true;
    return 0;
  }
  return bytes;
}

// curl refuses a URL with a space in it; a local folder may well have one.
std::string TransferUrl(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (const char ch : url) {
    // As a signed char, a UTF-8 byte would be negative, pass the test below and index outside
    // kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) {
      out += '%';
      // A space is 0x20, so its two halves, 2 and 0, make "%20". A '%' passes through unchanged,
      // so text that is already encoded is not encoded twice.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// The file a file:// location names, decoded as curl decodes it; nothing when it names none.
std::optional<std::string> LocalPathOf(const std::string& transferUrl) {
  CURLU* url = curl_url();
  if (!url) return std::nullopt;
  std::optional<std::string> path;
  // Stays null when a call below fails; curl_free accepts that, so one cleanup path serves both
  // outcomes.
  char* part = nullptr;
  if (curl_url_set(url, CURLUPART_URL, transferUrl.c_str(), 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_PATH, &part, CURLU_URLDECODE) == CURLUE_OK && part)
    path = part;
  curl_free(part);
  curl_url_cleanup(url);
  return path;
}

// curl opens a file:// location with a plain open(), which blocks on a pipe with no writer and
// never ends on a device: only a regular file (or a missing one, for curl to report) may go.
bool IsReadableAsAFile(const std::string& transferUrl) {
  const auto path = LocalPathOf(transferUrl);
  if (!path) return true;  // curl refuses what it cannot parse
  std::error_code ec;
  // Follows symbolic links: a link to a regular file passes, a link to a pipe does not. The
  // error_code form reports trouble without throwing.
  const auto status = std::filesystem::status(*path, ec);
  return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

// The share a stream asks for on a shared HTTP/2 connection: High gets four times Normal and
// sixteen times Low. It matters only among running transfers; the starting order is decided in
// StartWaiting.
long WeightOf(HttpPriority priority) {
  switch (priority) {
    case HttpPriority::Low: return 16;
    case HttpPriority::High: return 256;
    case HttpPriority::Normal: break;
  }
  return 64;
}

}  // namespace

// Owns the curl handles and both lists. A state is in at most one list: in waiting from Queue
// until StartWaiting picks it, in running from Start until Finish.
struct HttpClient::Impl {
  explicit Impl(Runtime& r) : runtime(r) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
  }
  // Easy handles have to leave the multi handle before it is cleaned up, and global cleanup comes
  // last.
  ~Impl() {
    for (auto& state : running) Release(*state);
    curl_multi_cleanup(multi);
    curl_global_cleanup();
  }

  Runtime& runtime;
  CURLM* multi = nullptr;
  std::vector<StatePtr> waiting;
  std::vector<StatePtr> running;
  // Gives the age of a request, which settles ties between equal priorities.
  std::uint64_t nextSerial = 1;
  std::size_t maxRunning = kMaxRunning;

  HttpRequest Queue(std::string url, const HttpOptions& options, bool reachable, bool loopbackOnly,
                    const HttpForm* form);
  // True when the transfer goes on at the new location; false, with `error` filled in, when the
  // caller has to finish it.
  bool FollowRedirect(const StatePtr& state, long status, std::string& error);
  void StartWaiting();
  bool Start(const StatePtr& state, std::string& failure);
  void CollectFinished();
  void Finish(StatePtr state, std::string error, bool notify = true);
  void Release(HttpRequest::State& state);
};

HttpRequest HttpClient::Impl::Queue(std::string url, const HttpOptions& options, bool reachable,
                                    bool loopbackOnly, const HttpForm* form) {
  auto state = std::make_shared<HttpRequest::State>();
  state->url = std::move(url);
  state->options = options;
  state->serial = nextSerial++;
  state->owner = this;
  // Moves along with each followed redirect, while url stays as given for messages and the trace.
  state->currentUrl = state->url;

  // The first matching test names the refusal. File locations pass both network tests but are
  // still judged when the content is remote.
  const std::string scheme = SchemeOf(state->url);
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    state->refusal =
        Format("refused: only http, https and file locations are fetched ({0})", state->url);
  } else if (!reachable && scheme != "file") {
    state->refusal = Format("network unreachable ({0})", state->url);
  } else if (std::string why;
             options.remoteContent && !IsRemoteContentUrl(TransferUrl(state->url), &why)) {
    state->refusal = Format("refused: {0} ({1})", why, state->url);
  } else if (loopbackOnly && scheme != "file") {
    // Parsed from the same encoded text that curl will get; a URL that does not parse is refused
    // too.
    const auto origin = OriginOf(TransferUrl(state->url));
    if (!origin || !IsLoopbackHost(origin->host))
      state->refusal =
          Format("network unreachable: only this machine is reached ({0})", state->url);
  }

  if (state->refusal.empty()) {
    state->easy = curl_easy_init();
    CURL* easy = state->easy;
    // curl copies string options, so the temporary may go at once.
    curl_easy_setopt(easy, CURLOPT_URL, TransferUrl(state->url).c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, state.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    // curl keeps raw pointers into the state. The lists hold it while the transfer lives, and
    // Finish releases the handle before dropping it from them.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->curlError);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Without file here, an http answer cannot redirect to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Remote content follows its redirects by hand, each one checked (FollowRedirect).
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.remoteContent ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // curl takes milliseconds and reads 0 as its own default, so zero or less becomes 1 ms; 10 s
    // becomes 10000.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::max(options.connectTimeout, 0.001) * 1000));
    // Here 0 would mean no limit at all, hence the same floor of 1 ms.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max(options.totalTimeout, 0.001) * 1000));
    // Lets a server that announces its length be refused before anything is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(easy, CURLOPT_STREAM_WEIGHT, WeightOf(options.priority));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "rex-rescue");
    // Bigger reads than curl's 16 KiB default bring a bundle in over fewer frames.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 64L * 1024);

    if (form && form->encoding == FormEncoding::Multipart) {
      // curl reads the form during the transfer, so it is kept in the state until Release.
      state->mime = curl_mime_init(easy);
      for (const auto& [name, value] : form->fields) {
        curl_mimepart* part = curl_mime_addpart(state->mime);
        curl_mime_name(part, name.c_str());
        // Given with its length, so a value may hold zero bytes; curl copies it.
        curl_mime_data(part, value.data(), value.size());
      }
      curl_easy_setopt(easy, CURLOPT_MIMEPOST, state->mime);
    } else if (form) {
      const std::string body = BuildQuery(form->fields);
      // The size goes first because the next option copies that many bytes; the copy is needed
      // since body is a local.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
  }
  // Refused requests are queued as well, so they end through Finish like the others, and the
  // caller has the request in hand before then.
  waiting.push_back(state);
  return HttpRequest(state);
}

// Fills the free places. A request that is refused or cannot start finishes here without taking
// one, and the loop goes on to the next.
void HttpClient::Impl::StartWaiting() {
  while (!waiting.empty() && running.size() < maxRunning) {
    // Highest priority first; among equals, the oldest.
    auto best = std::min_element(waiting.begin(), waiting.end(), [](auto& a, auto& b) {
      // min_element returns what sorts first, so the higher priority has to count as less. Of Low
      // 1, High 5 and High 3 (the numbers being serials), High 3 is taken.
      if (a->options.priority != b->options.priority)
        return a->options.priority > b->options.priority;
      return a->serial < b->serial;
    });
    // Copied before the erase; until Start succeeds the state is in neither list and this pointer
    // holds it.
    StatePtr state = *best;
    waiting.erase(best);
    std::string failure = state->refusal;
    if (failure.empty() && Start(state, failure)) continue;
    // A callback run from here may queue new requests. No iterator into waiting is held across the
    // call, and the loop looks at the list afresh.
    Finish(state, std::move(failure));
  }
}

bool HttpClient::Impl::Start(const StatePtr& state, std::string& failure) {
  // Checked as late as it can be, just before curl opens it.
  if (SchemeOf(state->url) == "file" && !IsReadableAsAFile(TransferUrl(state->url))) {
    failure = Format("not a regular file ({0})", state->url);
    return false;
  }
  // Only hands the transfer over; its data is moved by curl_multi_perform in Pump.
  const CURLMcode code = curl_multi_add_handle(multi, state->easy);
  if (code != CURLM_OK) {
    failure = Format("cannot start the request: {0} ({1})", curl_multi_strerror(code), state->url);
    return false;
  }
  running.push_back(state);
  return true;
}

void HttpClient::Impl::CollectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(running.begin(), running.end(),
                           [&](const StatePtr& s) { return s->easy == message->easy_handle; });
    if (it == running.end()) continue;
    // A copy, because Finish erases the list entry that `it` points to.
    StatePtr state = *it;
    // Read now: the message does not survive removing its handle, which both FollowRedirect and
    // Finish may do.
    const CURLcode result = message->data.result;

    long status = 0;
    curl_easy_getinfo(state->easy, CURLINFO_RESPONSE_CODE, &status);
    state->status = status;
    std::string error;
    // Remote content has curl's own following switched off, so a redirect arrives here as a
    // successful transfer with a 3xx status.
    if (state->options.remoteContent && result == CURLE_OK && status >= 300 && status < 400) {
      if (FollowRedirect(state, status, error)) continue;
      Finish(state, std::move(error));
      continue;
    }
    // Tested before the general failure, since a transfer stopped by WriteBody would otherwise be
    // reported as a plain write error. The second test covers a length announced by the server.
    if (state->overCap || result == CURLE_FILESIZE_EXCEEDED) {
      error = Format("response larger than {0} bytes ({1})", state->options.maxBytes, state->url);
    } else if (result != CURLE_OK) {
      // curl's buffer often says more than the general text for the code, but may be empty.
      const char* reason = state->curlError[0] ? state->curlError : curl_easy_strerror(result);
      error = Format("{0} ({1})", reason, state->url);
    } else if (status >= 400) {
      // To curl an answer of 404 is a completed transfer, so it is turned into an error here; the
      // body is kept.
      error = Format("HTTP {0} from {1}", status, state->url);
    }
    Finish(state, std::move(error));
  }
}

// On false the state is still in the running list, and CollectFinished passes it to Finish with
// the error.
bool HttpClient::Impl::FollowRedirect(const StatePtr& state, long status, std::string& error) {
  char* location = nullptr;
  curl_easy_getinfo(state->easy, CURLINFO_REDIRECT_URL, &location);
  if (!location || !*location) {
    error = Format("HTTP {0} without a location from {1}", status, state->url);
    return false;
  }
  // The text belongs to the easy handle, so it is copied before the handle is used again.
  const std::string target = location;
  const auto from = OriginOf(TransferUrl(state->currentUrl));
  const auto to = OriginOf(target);
  if (!from || !to || !(*from == *to)) {
    error = Format("refused: a redirect to another place ({0} from {1})", target, state->url);
    return false;
  }
  // Counted before it is followed: the fifth redirect passes, the sixth is refused.
  if (++state->redirects > kMaxRedirects) {
    error = Format("more than {0} redirects from {1}", kMaxRedirects, state->url);
    return false;
  }
  // The same transfer again at the new location, with nothing of the old answer kept.
  curl_multi_remove_handle(multi, state->easy);
  state->body.clear();
  state->curlError[0] = '\0';
  state->currentUrl = target;
  curl_easy_setopt(state->easy, CURLOPT_URL, target.c_str());
  if (curl_multi_add_handle(multi, state->easy) != CURLM_OK) {
    error = Format("cannot follow the redirect to {0} from {1}", target, state->url);
    return false;
  }
  return true;
}

// The handle goes before the form it reads from. Pointers are cleared, so a second call frees
// nothing twice, and a refused state without a handle passes through.
void HttpClient::Impl::Release(HttpRequest::State& state) {
  if (state.easy) {
    curl_multi_remove_handle(multi, state.easy);
    curl_easy_cleanup(state.easy);
    state.easy = nullptr;
  }
  if (state.mime) {
    curl_mime_free(state.mime);
    state.mime = nullptr;
  }
  state.owner = nullptr;
}

// Takes the state by value: callers may pass an element of the very lists it is erased from below.
void HttpClient::Impl::Finish(StatePtr state, std::string error, bool notify) {
  Release(*state);
  std::erase(running, state);
  std::erase(waiting, state);
  state->error = std::move(error);
  // Set together with the error before any callback runs, so each sees the final result.
  state->done = true;
  runtime.trace.Http(state->url, state->status, state->error);

  // Moved out first, so the list being walked cannot change under a callback.
  auto callbacks = std::move(state->onDone);
  state->onDone.clear();
  if (!notify) return;
  const HttpRequest request(state);
  for (auto& callback : callbacks) {
    // Caught one by one, so a throwing callback does not keep the later ones from running.
    try {
      callback(request);
    } catch (const std::exception& e) {
      runtime.log.Exception(Format("HTTP callback for {0} failed: {1}", state->url, e.what()));
    } catch (...) {
      runtime.log.Exception(Format("HTTP callback for {0} failed", state->url));
    }
  }
}

// Does nothing for a state in neither list, such as one that has already finished.
void CancelRequest(HttpClient::Impl& client, HttpRequest::State& state) {
  // The client holds the owning pointer; find it so Finish can drop it.
  for (auto* list : {&client.running, &client.waiting}) {
    for (const StatePtr& s : *list) {
      if (s.get() == &state) {
        // Finish erases from the list being walked, which ends the life of `s`; hence the copy and
        // the immediate return.
        StatePtr keep = s;
        client.Finish(keep, "cancelled");
        return;
      }
    }
  }
}

HttpClient::HttpClient(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>(runtime)) {
  runtime_.Provide<HttpClient>(this);
  systemId_ = runtime_.AddSystem(Phase::Events, [this] { Pump(); });
}

HttpClient::~HttpClient() {
  // Removed first, so no pump can run on a client that is being taken apart.
  runtime_.RemoveSystem(systemId_);
  // Another client may have been provided since; then the service is left to it.
  if (runtime_.Get<HttpClient>() == this) runtime_.Provide<HttpClient>(nullptr);
  while (!impl_->running.empty()) impl_->Finish(impl_->running.front(), "cancelled", false);
  while (!impl_->waiting.empty()) impl_->Finish(impl_->waiting.front(), "cancelled", false);
}

// The network settings are read now; switching them later does not change a request already
// queued.
HttpRequest HttpClient::Get(std::string url, HttpOptions options) {
  return impl_->Queue(std::move(url), options, reachable_, loopbackOnly_, nullptr);
}

// The form is copied while queueing, so it need not outlive this call.
HttpRequest HttpClient::PostForm(std::string url, const HttpForm& form, HttpOptions options) {
  return impl_->Queue(std::move(url), options, reachable_, loopbackOnly_, &form);
}

void HttpClient::Pump() {
  try {
    // Requests queued since the last pump join curl before it runs, so they take part in this
    // frame.
    impl_->StartWaiting();
    if (!impl_->running.empty()) {
      int stillRunning = 0;
      curl_multi_perform(impl_->multi, &stillRunning);
      impl_->CollectFinished();
      // Places freed this frame go to the next waiting requests at once.
      impl_->StartWaiting();
    }
  } catch (const std::exception& e) {
    // Ends only this pump; the lists remain and the next frame goes on with them.
    runtime_.log.Exception(Format("HTTP pump failed: {0}", e.what()));
  }
}

void HttpClient::SetMaxRunning(int count) {
  // At least one, since zero would keep any request from starting. Lowering the limit stops no
  // running transfer; it only holds back new starts.
  impl_->maxRunning = static_cast<std::size_t>(std::max(count, 1));
}

std::size_t HttpClient::pendingCount() const {
  return impl_->running.size() + impl_->waiting.size();
}

}  // namespace engine
