/*
 * Turns animator JSON into an AnimatorController. ReadAnimator reads the states, each state its
 * tracks and events, and the latest time found on the way becomes the clip's default length.
 * Problems are gathered as messages rather than ending the work at the first, so one pass over a
 * parsed file can report several, and the controller is handed out only when there are none.
 * References between states are checked last, since a state may name one further down the list.
 */
#include "engine/anim/AnimatorJson.h"

#include <fstream>
#include <sstream>

#include "engine/anim/KeyJson.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonParse.h"

namespace engine {

namespace {

using anim_json::Json;

// Raises `lastKey` to the track's latest time and never lowers it, so the caller passes one
// variable through all tracks of a state.
PropertyTrack ReadTrack(JsonReader& r, const Json& t, const std::string& where, float& lastKey) {
  PropertyTrack track;
  track.path = r.Text(t, "path", where);
  track.property = r.Text(t, "property", where);
  auto keys = t.find("keys");
  auto frames = t.find("frames");
  if (keys != t.end()) {
    track.keys = anim_json::ReadFloatKeys(r, *keys, where);
    // Looking at the last key is enough because the times must rise; a list that breaks this is
    // reported, and then no controller comes out.
    if (!track.keys.empty()) lastKey = std::max(lastKey, track.keys.back().time);
    if (track.property.empty()) r.Error(where, "keyed numbers need a \"property\"");
  }
  if (frames != t.end()) {
    // Filled in after the keys are checked, so a track with both lists and no property still
    // reports the missing name.
    if (track.property.empty()) track.property = "sprite";
    if (!frames->is_array()) {
      r.Error(where, "\"frames\" must be a list");
    } else {
      for (const Json& f : *frames) {
        if (!f.is_object()) {
          r.Error(where, "a frame must be an object");
          continue;
        }
        FrameKey key{r.Number(f, "time", 0, where), r.Text(f, "sprite", where)};
        // Equal times are refused too: after a frame at 0.5 the next must be later than 0.5.
        if (!track.frames.empty() && key.time <= track.frames.back().time)
          r.Error(where, "frames must come in time order");
        track.frames.push_back(std::move(key));
      }
      if (!track.frames.empty()) lastKey = std::max(lastKey, track.frames.back().time);
    }
  }
  if (keys == t.end() && frames == t.end()) r.Error(where, "needs \"keys\" or \"frames\"");
  return track;
}

AnimatorStateData ReadState(JsonReader& r, const Json& s, std::size_t index) {
  AnimatorStateData state;
  // The name is not known yet, so errors about it are placed by index. The index counts the states
  // accepted so far; skipped entries are left out.
  state.name = r.Text(s, "name", Format("state {0}", index));
  const std::string at = "state '" + state.name + "'";
  if (state.name.empty()) r.Error(at, "has no name");
  float lastKey = 0;
  if (auto it = s.find("tracks"); it != s.end()) {
    if (!it->is_array())
      r.Error(at, "\"tracks\" must be a list");
    else
      for (const Json& t : *it) {
        if (!t.is_object()) {
          r.Error(at, "a track must be an object");
          continue;
        }
        state.tracks.push_back(ReadTrack(r, t, at, lastKey));
      }
  }
  if (auto it = s.find("events"); it != s.end()) {
    if (!it->is_array())
      r.Error(at, "\"events\" must be a list");
    else
      for (const Json& e : *it) {
        if (!e.is_object()) {
          r.Error(at, "an event must be an object");
          continue;
        }
        ClipEvent ev{r.Number(e, "time", 0, at), r.Text(e, "function", at),
                     r.Text(e, "argument", at)};
        if (ev.function.empty()) r.Error(at, "an event has no \"function\"");
        lastKey = std::max(lastKey, ev.time);
        state.events.push_back(std::move(ev));
      }
    // Events may stand in any order in the file. The stable sort keeps those with the same time in
    // file order.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  // Read after tracks and events because they supply the default: keys up to 0.8 and an event at
  // 1.2 give a length of 1.2, and a state with neither gets 0.
  state.length = r.Number(s, "length", lastKey, at);
  if (state.length < 0) r.Error(at, "\"length\" must not be negative");
  if (auto it = s.find("loop"); it != s.end()) {
    if (it->is_boolean())
      state.loop = it->get<bool>();
    else
      r.Error(at, "\"loop\" must be true or false");
  }
  state.speed = r.Number(s, "speed", 1, at, -kMaxClipSpeed, kMaxClipSpeed);
  state.next = r.Text(s, "next", at);
  return state;
}

}  // namespace

AnimatorReadResult ReadAnimator(std::string_view json, std::string_view fallbackName) {
  AnimatorReadResult result;
  JsonReader r(result.errors);
  std::string why;
  const std::optional<Json> parsed = ParseJson(json, &why);
  if (!parsed || !parsed->is_object()) {
    // `why` has something to tell only when parsing failed; valid JSON of another type, such as a
    // list, gets the short message.
    r.Error("animator", parsed ? "not a JSON object" : "not a JSON object: " + why);
    return result;
  }
  const Json& root = *parsed;
  auto data = std::make_shared<AnimatorController>();
  data->name = r.Text(root, "name", "animator");
  if (data->name.empty()) data->name = std::string(fallbackName);
  data->defaultState = r.Text(root, "defaultState", "animator");
  auto states = root.find("states");
  if (states == root.end() || !states->is_array()) {
    r.Error("animator", "needs a \"states\" list");
  } else {
    for (const Json& s : *states) {
      if (!s.is_object()) {
        r.Error("animator", "a state must be an object");
        continue;
      }
      data->states.push_back(ReadState(r, s, data->states.size()));
    }
  }
  // An empty default is accepted, as Default() then takes the first state, or null when the list
  // is empty.
  if (!data->defaultState.empty() && !data->Find(data->defaultState))
    r.Error("animator", "default state '" + data->defaultState + "' does not exist");
  for (const auto& s : data->states)
    if (!s.next.empty() && !data->Find(s.next))
      r.Error("state '" + s.name + "'", "next state '" + s.next + "' does not exist");
  if (result.errors.empty()) result.data = std::move(data);
  return result;
}

// Null when the file cannot be opened or has any error; every error is logged with the path in
// front.
std::shared_ptr<const AnimatorController> LoadAnimatorFile(const std::string& path, Log& log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.Error("Cannot open the animator file " + path);
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // "resources/Animators/star.json" becomes "star.json" and then "star". Without a slash
  // find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole path.
  std::string stem = path.substr(path.find_last_of('/') + 1);
  stem = stem.substr(0, stem.rfind('.'));
  auto result = ReadAnimator(text.str(), stem);
  for (const auto& e : result.errors) log.Error(path + ": " + e);
  return result.data;
}

}  // namespace engine
