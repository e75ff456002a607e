/*
 * Turns skeleton JSON text into a SkeletonData rig, checking it along the way. ReadSkeleton parses
 * the text and then reads bones, slots and animations in that order, because slots and timelines
 * refer to bones by name and those names must already be in the list to become indexes. Problems
 * gather in one error list through the shared JsonReader, and reading goes on after most of them,
 * so a single pass can report many. LoadSkeletonFile adds file access, a name taken from the path,
 * and logging.
 */
#include "engine/anim/SkeletonJson.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/anim/KeyJson.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonParse.h"

namespace engine {

namespace {

using anim_json::CheckKeyTimes;
using anim_json::Json;
using anim_json::ReadCurve;
using anim_json::ReadFloatKeys;

// Checks the shape before Color::FromHex sees the text: a # and then exactly 6 or 8 hex digits.
// "#fff" has size 4 and is refused.
bool IsHexColor(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  return std::all_of(s.begin() + 1, s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

// The fallback stands in for a missing x or y. Callers pass 0 for translate and 1 for scale, the
// values that leave the rest pose unchanged, so a scale key that gives only x keeps the rest
// height.
std::vector<Vec2Key> ReadVec2Keys(JsonReader& r, const Json& list, float fallback,
                                  const std::string& where) {
  return anim_json::ReadKeys<Vec2Key>(r, list, where, [&](Vec2Key& key, const Json& k) {
    key.x = r.Number(k, "x", fallback, where);
    key.y = r.Number(k, "y", fallback, where);
  });
}

void ReadBones(JsonReader& r, const Json& root, SkeletonData& data) {
  auto it = root.find("bones");
  if (it == root.end() || !it->is_array() || it->empty()) {
    r.Error("skeleton", "needs a non-empty \"bones\" list");
    return;
  }
  for (const Json& b : *it) {
    const std::string where = Format("bone {0}", data.bones.size());
    if (!b.is_object()) {
      r.Error(where, "must be an object");
      continue;
    }
    BoneData bone;
    bone.name = r.Text(b, "name", where);
    const std::string at = "bone '" + bone.name + "'";
    // A nameless or repeated bone is reported but still added below, so later bones and slots that
    // name it do not raise further errors of their own.
    if (bone.name.empty())
      r.Error(where, "has no name");
    else if (data.FindBone(bone.name) >= 0)
      r.Error(at, "the name is used twice");
    const std::string parent = r.Text(b, "parent", at);
    if (!parent.empty()) {
      // Only bones already read can be found, and this one is not in the list yet. A parent index
      // is therefore smaller than the bone's own, which rules out cycles and lets
      // SkeletonPose::UpdateMatrices work in one forward pass. An empty parent keeps -1 and makes
      // a root.
      bone.parent = data.FindBone(parent);
      if (bone.parent < 0) r.Error(at, "parent '" + parent + "' is not a bone listed before it");
    }
    bone.length = r.Number(b, "length", 0, at);
    if (bone.length < 0) r.Error(at, "length must not be negative");
    bone.x = r.Number(b, "x", 0, at);
    bone.y = r.Number(b, "y", 0, at);
    bone.rotation = r.Number(b, "rotation", 0, at);
    bone.scaleX = r.Number(b, "scaleX", 1, at);
    bone.scaleY = r.Number(b, "scaleY", 1, at);
    data.bones.push_back(std::move(bone));
  }
}

void ReadSlots(JsonReader& r, const Json& root, SkeletonData& data) {
  auto it = root.find("slots");
  if (it == root.end()) return;
  if (!it->is_array()) {
    r.Error("skeleton", "\"slots\" must be a list");
    return;
  }
  for (const Json& s : *it) {
    const std::string where = Format("slot {0}", data.slots.size());
    if (!s.is_object()) {
      r.Error(where, "must be an object");
      continue;
    }
    SlotData slot;
    slot.name = r.Text(s, "name", where);
    const std::string at = "slot '" + slot.name + "'";
    if (slot.name.empty())
      r.Error(where, "has no name");
    else if (data.FindSlot(slot.name) >= 0)
      r.Error(at, "the name is used twice");
    const std::string bone = r.Text(s, "bone", at);
    slot.bone = data.FindBone(bone);
    if (slot.bone < 0) {
      r.Error(at, "bone '" + bone + "' does not exist");
      // Keeps a valid-looking index while the rest of the slot is checked; the error just recorded
      // already stops this rig from being returned.
      slot.bone = 0;
    }
    slot.sprite = r.Text(s, "sprite", at);
    slot.x = r.Number(s, "x", 0, at);
    slot.y = r.Number(s, "y", 0, at);
    slot.rotation = r.Number(s, "rotation", 0, at);
    slot.width = r.Number(s, "width", 1, at);
    slot.height = r.Number(s, "height", 1, at);
    if (slot.width <= 0 || slot.height <= 0) r.Error(at, "width and height must be positive");
    const std::string color = r.Text(s, "color", at);
    if (!color.empty()) {
      if (IsHexColor(color))
        slot.color = Color::FromHex(color.c_str());
      else
        r.Error(at, "\"color\" must be #rrggbb or #rrggbbaa");
    }
    data.slots.push_back(std::move(slot));
  }
}

AnimationData ReadAnimation(JsonReader& r, const std::string& name, const Json& a,
                            const SkeletonData& data) {
  AnimationData anim;
  anim.name = name;
  const std::string at = "animation '" + name + "'";
  if (!a.is_object()) {
    r.Error(at, "must be an object");
    return anim;
  }
  // Latest time of any key or event, used as the duration when the file gives none. With the last
  // rotate key at 0.8 and an event at 1.0, the animation lasts 1.0.
  float lastKey = 0;
  auto bonesIt = a.find("bones");
  if (bonesIt != a.end()) {
    if (!bonesIt->is_object())
      r.Error(at, "\"bones\" must map bone names to timelines");
    else
      for (const auto& [boneName, t] : bonesIt->items()) {
        const std::string where = at + ", bone '" + boneName + "'";
        BoneTimeline timeline;
        timeline.bone = data.FindBone(boneName);
        // ApplyAnimation indexes the pose with timeline.bone unchecked, so a timeline with -1 must
        // not be stored.
        if (timeline.bone < 0) {
          r.Error(where, "no such bone");
          continue;
        }
        if (!t.is_object()) {
          r.Error(where, "must be an object of rotate, translate and scale keys");
          continue;
        }
        for (const auto& [kind, keys] : t.items()) {
          if (kind == "rotate")
            timeline.rotate = ReadFloatKeys(r, keys, where + " rotate");
          else if (kind == "translate")
            timeline.translate = ReadVec2Keys(r, keys, 0, where + " translate");
          else if (kind == "scale")
            timeline.scale = ReadVec2Keys(r, keys, 1, where + " scale");
          else
            r.Error(where, "unknown timeline \"" + kind + "\" (rotate, translate, scale)");
        }
        // Looks only at the final key, which is the latest one as long as the keys are in time
        // order.
        if (!timeline.rotate.empty()) lastKey = std::max(lastKey, timeline.rotate.back().time);
        if (!timeline.translate.empty())
          lastKey = std::max(lastKey, timeline.translate.back().time);
        if (!timeline.scale.empty()) lastKey = std::max(lastKey, timeline.scale.back().time);
        anim.bones.push_back(std::move(timeline));
      }
  }
  auto eventsIt = a.find("events");
  if (eventsIt != a.end()) {
    if (!eventsIt->is_array())
      r.Error(at, "\"events\" must be a list");
    else
      for (const Json& e : *eventsIt) {
        if (!e.is_object()) {
          r.Error(at, "an event must be an object");
          continue;
        }
        SkeletonEvent ev;
        ev.time = r.Number(e, "time", 0, at);
        ev.name = r.Text(e, "name", at);
        ev.text = r.Text(e, "string", at);
        ev.intValue = r.Integer(e, "int", 0, at);
        ev.floatValue = r.Number(e, "float", 0, at);
        if (ev.name.empty()) r.Error(at, "an event has no name");
        if (ev.time < 0) r.Error(at, "event '" + ev.name + "' has a negative time");
        lastKey = std::max(lastKey, ev.time);
        anim.events.push_back(std::move(ev));
      }
    // Events may be listed in any order in the file, but AnimationData keeps them by time. The
    // stable sort leaves events that share a time in file order.
    std::stable_sort(
        anim.events.begin(), anim.events.end(),
        [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
  }
  anim.duration = r.Number(a, "duration", lastKey, at);
  // The small tolerance forgives float rounding. A duration longer than the last key is fine,
  // since sampling holds the last value until the end; a last key at 1.0 with a duration of 0.5 is
  // an error.
  if (anim.duration < lastKey - 1e-6f)
    r.Error(at, "\"duration\" ends before the last key or event");
  return anim;
}

}  // namespace

SkeletonReadResult ReadSkeleton(std::string_view json, std::string_view fallbackName) {
  SkeletonReadResult result;
  JsonReader r(result.errors);
  std::string why;
  const std::optional<Json> parsed = ParseJson(json, &why);
  if (!parsed || !parsed->is_object()) {
    // The parser's reason is added only when parsing failed; valid JSON of another kind, such as a
    // list, gets the short message.
    r.Error("skeleton", parsed ? "not a JSON object" : "not a JSON object: " + why);
    return result;
  }
  const Json& root = *parsed;
  auto data = std::make_shared<SkeletonData>();
  data->name = r.Text(root, "name", "skeleton");
  // A name in the file wins; the fallback, which is the file stem when called from
  // LoadSkeletonFile, fills in only for an empty one.
  if (data->name.empty()) data->name = std::string(fallbackName);
  ReadBones(r, root, *data);
  ReadSlots(r, root, *data);
  auto animsIt = root.find("animations");
  if (animsIt != root.end()) {
    if (!animsIt->is_object())
      r.Error("skeleton", "\"animations\" must map names to animations");
    else
      for (const auto& [name, a] : animsIt->items())
        data->animations.push_back(ReadAnimation(r, name, a, *data));
  }
  if (result.errors.empty()) result.data = std::move(data);
  return result;
}

std::shared_ptr<const SkeletonData> LoadSkeletonFile(const std::string& path, Log& log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.Error("Cannot open the skeleton file " + path);
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Takes the file name without folder or extension, so "content/skeletons/cat.json" gives "cat".
  // Without a slash, npos + 1 wraps to 0 and the whole path is kept; without a dot, substr keeps
  // the whole name.
  std::string stem = path.substr(path.find_last_of('/') + 1);
  stem = stem.substr(0, stem.rfind('.'));
  auto result = ReadSkeleton(text.str(), stem);
  // Callers get nullptr whenever a line is logged here, because ReadSkeleton sets data only when
  // its error list is empty.
  for (const auto& e : result.errors) log.Error(path + ": " + e);
  return result.data;
}

}  // namespace engine
