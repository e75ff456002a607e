/*
 * Reads a timed list of finger events from JSON, checks it, and plays it into an Input as frames
 * pass. Load hands a file's bytes to Parse, which builds the script in locals and moves it into
 * the members only after the last check. Attach notes the start time and the scale between the two
 * screens and registers Feed as a source; Feed then walks the sorted touches with a cursor. Parse
 * has to come before Attach, which works out the scale from the parsed screen size.
 */
#include "engine/input/TouchScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/FileBytes.h"
#include "engine/input/InputLimits.h"
#include "engine/scene/JsonParse.h"

namespace engine {

namespace {

using nlohmann::json;

// The type test comes first because get<double>() throws on a string or an object.
bool IsFiniteNumber(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// std::to_string writes six decimals, so the trailing zeros go first and then a bare point:
// "1.500000" becomes "1.5", and "120.000000" becomes "120." and then "120". The point stops the
// trim before it reaches the zeros of the whole part.
std::string Fmt(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

bool TouchScript::Load(const std::string& path, std::string* error) {
  std::string why;
  auto bytes = ReadFileBytes(path, InputLimits::kMaxScriptBytes, &why);
  if (!bytes) {
    if (error) *error = path + ": cannot be read" + (why.empty() ? "" : " (" + why + ")");
    // With no touches left done() is true; the scene, screen and time limit keep their earlier
    // values.
    touches_.clear();
    return false;
  }
  return Parse(*bytes, path, error);
}

bool TouchScript::Parse(std::string_view text, const std::string& label, std::string* error) {
  // Dropped before anything is checked, so a refused text cannot leave the previous touches to be
  // played.
  touches_.clear();
  next_ = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = label + ": " + why;
    touches_.clear();
    return false;
  };
  std::string why;
  const std::optional<json> parsed = ParseJson(text, &why);
  if (!parsed) return fail("is not JSON: " + why);
  const json& doc = *parsed;
  if (!doc.is_object())
    return fail("a touch script is an object with \"scene\", \"timeLimit\" and \"touches\"");

  // nlohmann's operator[] on a const object requires the key to exist, so contains() is asked
  // first.
  if (!doc.contains("scene") || !doc["scene"].is_string() ||
      doc["scene"].get<std::string>().empty())
    return fail("\"scene\" is not a scene name");
  std::string scene = doc["scene"].get<std::string>();

  // Points are checked against this size and later scaled from it.
  Vec2 screen{1280, 720};
  if (doc.contains("screen")) {
    const json& s = doc["screen"];
    // Anything but a two-element array gives no sides, so it ends in the same error as a bad side.
    const auto w = s.is_array() && s.size() == 2 ? ScreenSide(s[0]) : std::nullopt;
    const auto h = s.is_array() && s.size() == 2 ? ScreenSide(s[1]) : std::nullopt;
    if (!w || !h)
      return fail("\"screen\" is not [width, height] in pixels (" + ScreenSideRange() + ")");
    screen = {static_cast<float>(*w), static_cast<float>(*h)};
  }

  if (!doc.contains("timeLimit") || !IsFiniteNumber(doc["timeLimit"]) ||
      doc["timeLimit"].get<double>() <= 0)
    return fail("\"timeLimit\" is not a positive number of seconds");
  const double timeLimit = doc["timeLimit"].get<double>();

  if (!doc.contains("touches") || !doc["touches"].is_array())
    return fail("\"touches\" is not a list");

  std::vector<Touch> touches;
  // Counted from one in file order, before the sort, so an error points at the entry as written.
  int index = 0;
  for (const json& t : doc["touches"]) {
    ++index;
    const std::string where = "touch " + std::to_string(index) + ": ";
    if (!t.is_object()) return fail(where + "is not an object");
    for (const char* field : {"at", "finger", "phase", "x", "y"})
      if (!t.contains(field)) return fail(where + "has no \"" + field + "\"");
    Touch touch;
    if (!IsFiniteNumber(t["at"]) || t["at"].get<double>() < 0)
      return fail(where + "\"at\" is not a time of zero or more seconds");
    touch.at = t["at"].get<double>();
    // A touch exactly at the limit is accepted.
    if (touch.at > timeLimit)
      return fail(where + "comes at " + Fmt(touch.at) + " s, after the time limit of " +
                  Fmt(timeLimit) + " s");
    const auto finger = WholeNumberIn(t["finger"], 0, InputLimits::kMaxFinger);
    if (!finger) return fail(where + "\"finger\" is not a finger number");
    touch.finger.id = static_cast<int>(*finger);
    const json& phase = t["phase"];
    // A phase that is not a string matches none of the three names and gets the same refusal as an
    // unknown word.
    const std::string name = phase.is_string() ? phase.get<std::string>() : "";
    if (name == "down")
      touch.finger.phase = FingerPhase::Down;
    else if (name == "moved")
      touch.finger.phase = FingerPhase::Moved;
    else if (name == "up")
      touch.finger.phase = FingerPhase::Up;
    else
      return fail(where + "\"phase\" is not \"down\", \"moved\" or \"up\"");
    if (!IsFiniteNumber(t["x"]) || !IsFiniteNumber(t["y"]))
      return fail(where + "\"x\" and \"y\" are not numbers");
    const double x = t["x"].get<double>(), y = t["y"].get<double>();
    // The edges belong to the screen: on a width of 1280, x = 1280 passes and 1280.5 does not.
    if (x < 0 || y < 0 || x > screen.x || y > screen.y)
      return fail(where + "(" + Fmt(x) + ", " + Fmt(y) + ") is off the " + Fmt(screen.x) + "x" +
                  Fmt(screen.y) + " screen");
    touch.finger.position = {static_cast<float>(x), static_cast<float>(y)};
    touches.push_back(touch);
  }
  // Stable, so a lift and a new press of one finger, both at 2.0 s, stay in file order and pass
  // the check below.
  std::stable_sort(touches.begin(), touches.end(),
                   [](const Touch& a, const Touch& b) { return a.at < b.at; });

  // In time order every finger goes down before it moves or lifts, and lifts before it goes
  // down again: anything else is a typo that would play a different run.
  std::set<int> down;
  for (const Touch& t : touches) {
    const std::string what = "finger " + std::to_string(t.finger.id) + " at " + Fmt(t.at) + " s ";
    const bool isDown = down.count(t.finger.id) != 0;
    if (t.finger.phase == FingerPhase::Down) {
      if (isDown) return fail(what + "goes down while it is already down");
      down.insert(t.finger.id);
    } else {
      if (!isDown)
        return fail(what + (t.finger.phase == FingerPhase::Up ? "goes up" : "moves") +
                    " while it is not down");
      if (t.finger.phase == FingerPhase::Up) down.erase(t.finger.id);
    }
  }

  // A finger still down after the last touch is not refused.
  scene_ = std::move(scene);
  screen_ = screen;
  timeLimit_ = timeLimit;
  touches_ = std::move(touches);
  return true;
}

void TouchScript::Attach(Input& input, const Time& time) {
  // Removes the earlier source while its id is still known; source_ is overwritten below.
  Detach();
  input_ = &input;
  time_ = &time;
  // Rewound, so the same script can be played again from its first touch.
  next_ = 0;
  start_ = time.unscaledTime;
  const Vec2 size = input.screenSize();
  // A 1280x720 script on a 2560x1440 input gets the scale (2, 2), so the point (1100, 360) is
  // pushed at (2200, 720).
  scale_ = {size.x / screen_.x, size.y / screen_.y};
  source_ = input.AddSource([this](Input& in) { Feed(in); });
}

// Calls into the Input, which therefore has to outlive the attachment. The clock and the cursor
// stay, so elapsed() and done() still answer afterwards.
void TouchScript::Detach() {
  if (input_) input_->RemoveSource(source_);
  input_ = nullptr;
}

double TouchScript::elapsed() const { return time_ ? time_->unscaledTime - start_ : 0.0; }

void TouchScript::Feed(Input& input) {
  // The slack keeps a touch at a whole frame's time from slipping a frame through rounding.
  const double now = elapsed() + 1e-9;
  // A long frame pushes several due touches at once, in time order.
  while (next_ < touches_.size() && touches_[next_].at <= now) {
    // Scaled on a copy: touches_ stays in the script's own pixels for the next Attach.
    FingerEvent e = touches_[next_++].finger;
    e.position = {e.position.x * scale_.x, e.position.y * scale_.y};
    input.Push(e);
  }
}

}  // namespace engine
