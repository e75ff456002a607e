#include "engine/input/InputRecording.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/scene/JsonParse.h"

namespace engine {

namespace {

const char* PhaseName(FingerPhase p) {
  switch (p) {
    case FingerPhase::Down: return "down";
    case FingerPhase::Moved: return "moved";
    case FingerPhase::Up: return "up";
  }
  return "down";
}

bool PhaseFrom(const std::string& s, FingerPhase& out) {
  if (s == "down")
    out = FingerPhase::Down;
  else if (s == "moved")
    out = FingerPhase::Moved;
  else if (s == "up")
    out = FingerPhase::Up;
  else
    return false;
  return true;
}

std::string Fmt(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

void WriteLine(std::FILE* f, const nlohmann::json& j) {
  const std::string line = j.dump() + "\n";
  std::fwrite(line.data(), 1, line.size(), f);
  // Flushed per line: a run that crashes still leaves a replayable prefix.
  std::fflush(f);
}

}  // namespace

InputRecording::~InputRecording() { Close(); }

bool InputRecording::Open(const std::string& path, std::uint64_t seed, int width, int height) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  WriteLine(file_, {{"seed", seed}, {"width", width}, {"height", height}});
  return true;
}

void InputRecording::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void InputRecording::Write(std::int64_t frame, const FingerEvent& e) {
  if (!file_) return;
  WriteLine(file_, {{"frame", frame},
                    {"finger", e.id},
                    {"phase", PhaseName(e.phase)},
                    {"x", e.position.x},
                    {"y", e.position.y}});
}

void InputRecording::Write(std::int64_t frame, const KeyEvent& e) {
  if (!file_) return;
  WriteLine(file_, {{"frame", frame}, {"key", "back"}, {"down", e.down}});
}

bool InputReplay::Load(const std::string& path, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = path + ": " + why;
    entries_.clear();
    return false;
  };
  std::ifstream in(path);
  if (!in) return fail("cannot be read");
  std::string line;
  int lineNo = 0;
  entries_.clear();
  next_ = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty()) continue;
    const auto j = ParseJson(line).value_or(nlohmann::json::value_t::discarded);
    if (j.is_discarded() || !j.is_object())
      return fail("line " + std::to_string(lineNo) + " is not JSON");
    try {
      if (lineNo == 1) {
        seed_ = j.at("seed").get<std::uint64_t>();
        width_ = j.at("width").get<int>();
        height_ = j.at("height").get<int>();
        if (width_ < 1 || height_ < 1)
          return fail("line 1: the screen " + std::to_string(width_) + "x" +
                      std::to_string(height_) + " is not a size in pixels");
        continue;
      }
      Entry e;
      e.frame = j.at("frame").get<std::int64_t>();
      if (j.contains("key")) {
        if (j.at("key").get<std::string>() != "back")
          return fail("line " + std::to_string(lineNo) + " has an unknown key");
        e.isKey = true;
        e.key = {Key::Back, j.at("down").get<bool>()};
      } else {
        e.finger.id = j.at("finger").get<int>();
        if (!PhaseFrom(j.at("phase").get<std::string>(), e.finger.phase))
          return fail("line " + std::to_string(lineNo) + " has an unknown phase");
        const double x = j.at("x").get<double>(), y = j.at("y").get<double>();
        // Points are screen pixels from the bottom-left: one off the recorded screen was never
        // a tap on it.
        if (!(x >= 0 && y >= 0 && x <= width_ && y <= height_))
          return fail("line " + std::to_string(lineNo) + ": (" + Fmt(x) + ", " + Fmt(y) +
                      ") is off the " + std::to_string(width_) + "x" + std::to_string(height_) +
                      " screen");
        e.finger.position = {static_cast<float>(x), static_cast<float>(y)};
      }
      if (!entries_.empty() && e.frame < entries_.back().frame)
        return fail("line " + std::to_string(lineNo) + " goes back in time");
      entries_.push_back(e);
    } catch (const nlohmann::json::exception&) {
      return fail("line " + std::to_string(lineNo) + " lacks a field");
    }
  }
  if (lineNo == 0) return fail("is empty");
  return true;
}

void InputReplay::Attach(Input& input, const Time& time) {
  Detach();
  input_ = &input;
  time_ = &time;
  next_ = 0;
  source_ = input.AddSource([this](Input& in) { Feed(in); });
}

void InputReplay::Detach() {
  if (input_) input_->RemoveSource(source_);
  input_ = nullptr;
}

void InputReplay::Feed(Input& input) {
  const std::int64_t frame = time_->frameCount;
  while (next_ < entries_.size() && entries_[next_].frame <= frame) {
    const Entry& e = entries_[next_++];
    if (e.isKey)
      input.PushKey(e.key);
    else
      input.Push(e.finger);
  }
}

bool ReadReplayHeader(const std::string& path, std::uint64_t& seed, int& width, int& height,
                      std::string& error) {
  InputReplay replay;
  if (!replay.Load(path, &error)) return false;
  seed = replay.seed();
  width = replay.width();
  height = replay.height();
  return true;
}

}  // namespace engine
