/*
 * Writes a run's input to a file as JSON lines and plays such a file back. The recording half
 * appends one flushed line per event after a header with the seed and screen size. The replay half
 * checks the whole file in Load before anything is played, then Attach registers a source that
 * feeds the entries to the Input as their frames come up. Playback walks the entries with a single
 * forward index, which is why Load insists that frames never decrease.
 */
#include "engine/input/InputRecording.h"

#include <nlohmann/json.hpp>

#include "engine/content/FileBytes.h"
#include "engine/input/InputLimits.h"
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

// Must accept the same words PhaseName writes, or recordings stop loading. An unknown word leaves
// `out` untouched.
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

// Shortens numbers for error messages: 12.5 is first "12.500000", then "12.5"; 1280 becomes
// "1280." once its zeros are gone, so the dot is dropped as well.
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
  // Ends a recording still in progress, so that its handle is not lost when file_ is overwritten.
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  WriteLine(file_, {{"seed", seed}, {"width", width}, {"height", height}});
  return true;
}

void InputRecording::Close() {
  if (file_) std::fclose(file_);
  // Null marks the recording as closed: a second Close does nothing and both Write overloads
  // return early.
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

namespace {

// The field `name` of a line, or null.
const nlohmann::json* FieldOf(const nlohmann::json& line, const char* name) {
  const auto it = line.find(name);
  return it == line.end() ? nullptr : &*it;
}

}  // namespace

bool InputReplay::Load(const std::string& path, std::string* error) {
  // Shared exit for every failure: it drops the entries read so far, so a broken file never leaves
  // half a replay behind.
  auto fail = [&](std::string why) {
    if (error) *error = path + ": " + why;
    entries_.clear();
    return false;
  };
  entries_.clear();
  next_ = 0;
  std::string why;
  // Read whole under a cap: a device or a pipe (/dev/zero) is refused before any byte is read.
  const auto text = ReadFileBytes(path, InputLimits::kMaxRecordingBytes, &why);
  if (!text) return fail("cannot be read" + (why.empty() ? "" : " (" + why + ")"));
  InputLines lines(*text);
  std::string_view line;
  bool header = false;
  while (lines.Next(line)) {
    if (line.empty()) continue;
    const std::string at = "line " + std::to_string(lines.number());
    // A line that fails to parse becomes a discarded value, so the check below covers both bad
    // JSON and JSON that isn't an object.
    const auto j = ParseJson(line).value_or(nlohmann::json::value_t::discarded);
    if (j.is_discarded() || !j.is_object()) return fail(at + " is not JSON");
    if (lines.number() == 1) {
      const auto *seed = FieldOf(j, "seed"), *width = FieldOf(j, "width"),
                 *height = FieldOf(j, "height");
      if (!seed || !width || !height) return fail(at + " lacks a field");
      const auto s = UnsignedNumber(*seed);
      if (!s)
        return fail(at + ": the seed " + seed->dump() + " is not a whole number of 0 or more");
      const auto w = ScreenSide(*width), h = ScreenSide(*height);
      if (!w || !h)
        return fail(at + ": the screen " + width->dump() + "x" + height->dump() +
                    " is not a size in pixels (" + ScreenSideRange() + ")");
      // Set before any event is read, because the points on later lines are checked against this
      // width and height.
      seed_ = *s;
      width_ = *w;
      height_ = *h;
      header = true;
      continue;
    }
    if (!header) return fail("line 1 lacks a field");
    Entry e;
    const auto* frame = FieldOf(j, "frame");
    if (!frame) return fail(at + " lacks a field");
    const auto f = WholeNumberIn(*frame, 0, InputLimits::kMaxFrame);
    if (!f)
      return fail(at + ": the frame " + frame->dump() + " is not a frame number from 0 to " +
                  std::to_string(InputLimits::kMaxFrame));
    e.frame = *f;
    // The presence of "key" decides the kind of event; finger fields on such a line are not looked
    // at.
    if (const auto* key = FieldOf(j, "key")) {
      if (!key->is_string() || key->get<std::string>() != "back")
        return fail(at + " has an unknown key");
      const auto* down = FieldOf(j, "down");
      if (!down || !down->is_boolean()) return fail(at + " lacks a field");
      e.isKey = true;
      e.key = {Key::Back, down->get<bool>()};
    } else {
      const auto *finger = FieldOf(j, "finger"), *phase = FieldOf(j, "phase"),
                 *xs = FieldOf(j, "x"), *ys = FieldOf(j, "y");
      if (!finger || !phase || !xs || !ys) return fail(at + " lacks a field");
      const auto id = WholeNumberIn(*finger, 0, InputLimits::kMaxFinger);
      if (!id)
        return fail(at + ": the finger " + finger->dump() + " is not a finger number from 0 to " +
                    std::to_string(InputLimits::kMaxFinger));
      e.finger.id = static_cast<int>(*id);
      if (!phase->is_string() || !PhaseFrom(phase->get<std::string>(), e.finger.phase))
        return fail(at + " has an unknown phase");
      if (!xs->is_number() || !ys->is_number())
        return fail(at + ": \"x\" and \"y\" are not numbers");
      // Compared as doubles, before narrowing to float. On a 1280x720 screen (1280, 720) is
      // accepted and (1280.5, 720) is refused.
      const double x = xs->get<double>(), y = ys->get<double>();
      // Points are screen pixels from the bottom-left: one off the recorded screen was never
      // a tap on it.
      if (!(x >= 0 && y >= 0 && x <= width_ && y <= height_))
        return fail(at + ": (" + Fmt(x) + ", " + Fmt(y) + ") is off the " + std::to_string(width_) +
                    "x" + std::to_string(height_) + " screen");
      e.finger.position = {static_cast<float>(x), static_cast<float>(y)};
    }
    // Equal frames are fine, since one frame can hold several events, and they keep their file
    // order. Frame 12 after frame 40 is refused.
    if (!entries_.empty() && e.frame < entries_.back().frame)
      return fail(at + " goes back in time");
    entries_.push_back(e);
  }
  // Next also returns false at an overlong line, so without this check the file would pass as
  // complete with its tail missing.
  if (lines.tooLong())
    return fail("line " + std::to_string(lines.number()) + " is longer than " +
                std::to_string(InputLimits::kMaxLineBytes) + " bytes");
  if (!header) return fail("is empty");
  return true;
}

void InputReplay::Attach(Input& input, const Time& time) {
  // Removes the source of an earlier Attach first; otherwise two sources would advance the same
  // next_.
  Detach();
  input_ = &input;
  time_ = &time;
  next_ = 0;
  // The source captures `this` and reads time_ on every input phase, so the replay must stay in
  // place, and the Time must live, until Detach.
  source_ = input.AddSource([this](Input& in) { Feed(in); });
}

void InputReplay::Detach() {
  if (input_) input_->RemoveSource(source_);
  input_ = nullptr;
}

void InputReplay::Feed(Input& input) {
  const std::int64_t frame = time_->frameCount;
  // Takes everything due, not just exact matches: with entries at frames 3, 5 and 9 and a first
  // call at frame 5, the first two are pushed now and the third waits. Sources run before the
  // queues are taken, so these events count for the current frame.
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
  // Loads and checks the whole file, not just its first line, so a bad event further down also
  // fails here. The output values are written only on success.
  if (!replay.Load(path, &error)) return false;
  seed = replay.seed();
  width = replay.width();
  height = replay.height();
  return true;
}

}  // namespace engine
