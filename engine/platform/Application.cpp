/*
 * Decides which links may leave the game and hands the accepted ones to an opener program in a
 * child process, or only records them. OpenURL checks first, spawns if the mode asks for it, and
 * then records and traces the link. Started children are kept by process id until ReapOpeners, run
 * as a system in the Events phase, finds them finished.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Format.h"
#include "engine/core/Runtime.h"

// POSIX leaves it to the program to declare this; it is passed on so that the opener inherits the
// game's environment.
extern char** environ;

namespace engine {

namespace {

constexpr std::size_t kMaxUrlLength = 8192;

bool IsSchemeChar(char c) {
  // The character functions are undefined for negative values, and char may be signed, hence the
  // cast.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Being unsigned, the bytes of UTF-8 text from 0x80 up are not mistaken for control
    // characters.
    if (u < 0x20 || u == 0x7f) return false;
  }
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  std::string scheme;
  for (const char c : url.substr(0, colon)) {
    if (!IsSchemeChar(c)) return false;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    // A host must follow: "http:foo" and "http:///x" are not links to anywhere.
    return rest.size() > 2 && rest.starts_with("//") && rest[2] != '/';
  }
  // Store links need no host, only something after the colon: "market:" alone is refused.
  if (scheme == "market" || scheme == "itms-apps" || scheme == "amzn" || scheme == "appmarket")
    return !rest.empty();
  // The list names what is allowed, so any other scheme, such as "file", ends here.
  return false;
}

Application::Application(Runtime& runtime, LinkMode mode) : runtime_(runtime), mode_(mode) {
  runtime_.Provide<Application>(this);
  systemId_ = runtime_.AddSystem(Phase::Events, [this] { ReapOpeners(); });
}

Application::~Application() {
  // The system's callback holds this object's pointer, so it must go before the object does.
  runtime_.RemoveSystem(systemId_);
  // Another instance may have been provided since; its registration is left alone.
  if (runtime_.Get<Application>() == this) runtime_.Provide<Application>(nullptr);
  // Openers still running are left to finish; the game's exit hands them to init.
  ReapOpeners();
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    runtime_.log.Warning(Format("OpenURL refused (only http, https and store links): {0}", url));
    return false;
  }
  const std::string link(url);
  // A link whose opener did not start is neither recorded nor traced.
  if (mode_ == LinkMode::Spawn && !Spawn(link)) return false;
  opened_.push_back(link);
  runtime_.trace.OpenUrl(link);
  return true;
}

bool Application::Spawn(const std::string& url) {
  if (opener_.empty()) {
    runtime_.log.Error(Format("OpenURL: no opener program set for {0}", url));
    return false;
  }
  // The link is one argument vector element: no shell ever sees it.
  std::vector<char*> argv;
  // These pointers lead into opener_ and the local copy of the link. Both only need to last until
  // the spawn call returns, as the child has its own memory.
  for (auto& arg : opener_) argv.push_back(arg.data());
  std::string link = url;
  argv.push_back(link.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int failed = opener_[0].find('/') == std::string::npos
                         ? posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)
                         : posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  // The spawn functions return the error number itself instead of setting errno, so it goes
  // straight to strerror.
  if (failed) {
    runtime_.log.Error(
        Format("OpenURL: cannot start {0}: {1} ({2})", opener_[0], std::strerror(failed), url));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void Application::ReapOpeners() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // WNOHANG keeps the frame from waiting: 0 means still running and the id stays. An error drops
    // the id too, as there is no child left to wait for. Asking for each id leaves other child
    // processes alone.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    return done == pid || done < 0;
  });
}

void Application::Quit() { runtime_.RequestQuit(); }

}  // namespace engine
