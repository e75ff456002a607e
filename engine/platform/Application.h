#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Runtime;

/// How `OpenURL` hands a link to the system.
enum class LinkMode : std::uint8_t {
  /// Starts the opener program (xdg-open) with the link as its one argument.
  Spawn,
  /// Only records the link: headless runs and tests.
  Record,
};

/// Whether a link may leave the game: http and https with a host, and the store schemes
/// market, itms-apps, amzn and appmarket. Control characters are never allowed.
bool IsOpenableUrl(std::string_view url);

/// Leaving the game: opening links and quitting. A runtime service.
class Application {
 public:
  Application(Runtime& runtime, LinkMode mode);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Opens `url` in the system's browser or store app. A link that may not leave the game is
  /// refused with a warning. Every accepted one writes a trace `open_url` event. Returns
  /// whether it was accepted (and, when spawning, started).
  bool OpenURL(std::string_view url);
  /// Asks the main loop to end after this frame.
  void Quit();

  LinkMode mode() const { return mode_; }
  void SetMode(LinkMode mode) { mode_ = mode; }
  /// The program and leading arguments that receive the link as their last argument; found on
  /// PATH when it has no slash. Default: {"xdg-open"}.
  void SetOpener(std::vector<std::string> command) { opener_ = std::move(command); }

  /// Links accepted so far, in order (recorded in both modes).
  const std::vector<std::string>& openedUrls() const { return opened_; }
  /// Opener processes started and not yet reaped.
  std::size_t runningOpeners() const { return children_.size(); }
  /// Reaps finished opener processes; the frame calls this.
  void ReapOpeners();

 private:
  bool Spawn(const std::string& url);

  Runtime& runtime_;
  LinkMode mode_;
  std::vector<std::string> opener_{"xdg-open"};
  std::vector<std::string> opened_;
  std::vector<pid_t> children_;
  std::uint32_t systemId_ = 0;
};

}  // namespace engine
