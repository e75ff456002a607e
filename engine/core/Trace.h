#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {

struct Time;

/// The JSON-lines record of a run: one object per engine event with `frame`, `t` (simulated
/// real time in seconds) and `event`. Written whether the game's log is on or off; replays,
/// scenario tests and people debugging a run read it.
class Trace {
 public:
  using Value = std::variant<std::string, double, std::int64_t, bool>;
  using Field = std::pair<std::string_view, Value>;

  explicit Trace(const Time& time) : time_(time) {}
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  /// Starts writing to `path` (truncated). Returns false, and stays off, when it cannot.
  bool Open(const std::string& path);
  void Close();
  bool isOpen() const { return file_ != nullptr; }

  void Event(std::string_view event, std::initializer_list<Field> fields = {});

  void SceneRequested(std::string_view scene) { Event("scene_requested", {{"scene", S(scene)}}); }
  void SceneLoaded(std::string_view scene) { Event("scene_loaded", {{"scene", S(scene)}}); }
  void Sound(std::string_view name, double volume, double pitch, bool loop) {
    Event("sound", {{"name", S(name)}, {"volume", volume}, {"pitch", pitch}, {"loop", loop}});
  }
  void OpenUrl(std::string_view url) { Event("open_url", {{"url", S(url)}}); }
  void Http(std::string_view url, std::int64_t status, std::string_view error) {
    Event("http", {{"url", S(url)}, {"status", status}, {"error", S(error)}});
  }

 private:
  static Value S(std::string_view s) { return std::string(s); }

  const Time& time_;
  std::FILE* file_ = nullptr;
};

}  // namespace engine
