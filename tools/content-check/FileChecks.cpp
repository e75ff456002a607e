/*
 * Checks the content that is not built as a scene: touch scripts, the bundle list, animators,
 * skeletons, and the sound and scene names written in the game's code. Each check reads its
 * source, looks the names up in the catalog and reports the misses with the nearest known name.
 * The sprite and sound helpers also mark names as used, and WarnUnused turns whatever is left
 * unmarked into warnings, so it has to run after every other check.
 */
#include "tools/content-check/FileChecks.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/AnimatorJson.h"
#include "engine/anim/NamedOperations.h"
#include "engine/input/TouchScript.h"
#include "src/core/SceneNames.h"
#include "src/core/SelectMap.h"
#include "src/services/AE_Audio.h"
#include "src/services/SoundNames.h"
#include "tools/content-check/Nearest.h"

namespace contentcheck {

namespace fs = std::filesystem;

namespace {

bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Splits at runs of whitespace, so " a  b " gives "a" and "b", and a blank text gives no parts.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; in >> part;) parts.push_back(part);
  return parts;
}

void CheckSprite(Catalog& catalog, const std::string& sprite, const std::string& file,
                 const std::string& path, const std::string& field, Report& report) {
  // An empty name means no sprite and passes. Other names must go through SpriteProblem even when
  // they exist, since that call marks them used.
  if (sprite.empty()) return;
  if (const std::string problem = catalog.SpriteProblem(sprite); !problem.empty())
    report.Error(file, path, field, problem);
}

void CheckSound(Catalog& catalog, const std::string& sound, const std::string& file,
                const std::string& path, const std::string& field, Report& report) {
  // Marked before the lookup, so a missing sound counts as used too. Unlike CheckSprite, this lets
  // no empty name pass.
  catalog.usedSounds.insert(sound);
  if (!catalog.soundSet.count(sound))
    report.Error(file, path, field,
                 "no such sound \"" + sound + "\"" + DidYouMean(sound, catalog.sounds));
}

/// The operations animation events may call, as the game registers them.
engine::NamedOperations EventOperations() {
  // A table built only to ask which operation names exist; nothing here calls the operations.
  engine::NamedOperations operations;
  game::AE_Audio::RegisterOperations(operations);
  return operations;
}

/// The sounds an event's operation names (every operation offered so far is a sound's).
void CheckOperationSounds(Catalog& catalog, const std::string& operation,
                          const std::string& argument, const std::string& file,
                          const std::string& path, const std::string& field, Report& report) {
  // Only this operation takes a list: for it "a b" means the sounds "a" and "b", while for any
  // other it is one sound called "a b".
  const bool several = operation == game::AE_Audio::kSeveralSoundsOperation;
  const auto names = several ? SplitAtSpaces(argument) : std::vector<std::string>{argument};
  for (const std::string& sound : names) CheckSound(catalog, sound, file, path, field, report);
}

}  // namespace

void CheckTouchScript(const Paths& paths, const Catalog& catalog, const std::string& file,
                      Report& report) {
  const std::string label = Label(paths, file);
  std::string text;
  if (!ReadText(file, text)) return report.Error(label + ": cannot be read");
  engine::TouchScript script;
  std::string error;
  if (!script.Parse(text, label, &error)) return report.Error(error);
  if (!catalog.HasScene(script.scene()))
    return report.Error(
        label, "", "scene",
        "no such scene \"" + script.scene() + "\"" + DidYouMean(script.scene(), catalog.scenes));
  // --autoplay reads autoplay/NAME.json for scene NAME and refuses a script of another scene.
  const fs::path path(file);
  // A script at autoplay/e_01.json whose scene is "e_02" fails here. Scripts in a folder of
  // another name may be called anything.
  if (path.parent_path().filename() == "autoplay" && path.stem() != script.scene())
    report.Error(label, "", "scene",
                 "the script plays \"" + script.scene() + "\", but --autoplay reads it for \"" +
                     path.stem().string() + "\"");
}

void CheckBundleList(const Paths& paths, const Catalog& catalog, const std::string& file,
                     Report& report) {
  const std::string label = Label(paths, file);
  std::string text;
  if (!ReadText(file, text)) return report.Error(label + ": cannot be read");
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank lines and comments are skipped, so the number matches the line in the
    // file.
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // Trims both ends. In "  App " the first kept character is at 2 and the last at 4, so the
    // length is 4 - 2 + 1 = 3. The test above has already ruled out a line with nothing to keep.
    const std::string item = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    const std::string where = "line " + std::to_string(number);
    if (item.rfind("scene:", 0) == 0) {
      // Drops the six characters of "scene:", so "scene:e_01" is looked up as "e_01".
      const std::string scene = item.substr(6);
      if (!catalog.HasScene(scene))
        report.Error(label, where, "",
                     "no such scene \"" + scene + "\"" + DidYouMean(scene, catalog.scenes));
    } else if (!catalog.HasTemplate(item)) {
      report.Error(label, where, "",
                   "no such template \"" + item + "\"" + DidYouMean(item, catalog.templates));
    }
  }
}

void CheckAnimator(const Paths& paths, Catalog& catalog, const std::string& file, Report& report) {
  const std::string label = Label(paths, file);
  std::string text;
  if (!ReadText(file, text)) return report.Error(label + ": cannot be read");
  // Parsed from the file itself rather than taken from the catalog, so an animator outside the
  // content folder can be checked as well.
  engine::AnimatorReadResult read = engine::ReadAnimator(text, fs::path(file).stem().string());
  for (const std::string& e : read.errors) report.Error(label + ": " + e);
  // Errors can come together with data; the states are then still checked, and only a result
  // without data ends here.
  if (!read.data) return;
  const engine::NamedOperations operations = EventOperations();
  std::vector<std::string> stateNames;
  // Collected before the main loop because `next` may name a state further down, and the
  // suggestion has to choose from all of them.
  for (const auto& state : read.data->states) stateNames.push_back(state.name);
  for (const auto& state : read.data->states) {
    const std::string where = "states/" + state.name;
    if (!state.next.empty() && !read.data->Find(state.next))
      report.Error(label, where, "next",
                   "no state \"" + state.next + "\"" + DidYouMean(state.next, stateNames));
    for (const auto& track : state.tracks)
      for (const auto& frame : track.frames)
        CheckSprite(catalog, frame.sprite, label, where, "frames.sprite", report);
    for (const auto& event : state.events) {
      if (!operations.Has(event.function)) {
        report.Error(label, where, "events.function",
                     "no operation \"" + event.function + "\" is offered to clip events");
        // Without a known operation there is no telling whether the argument names a sound, so it
        // is left unchecked.
        continue;
      }
      CheckOperationSounds(catalog, event.function, event.argument, label, where, "events.argument",
                           report);
    }
  }
}

void CheckSkeletons(const Paths& paths, Catalog& catalog, Report& report) {
  const engine::NamedOperations operations = EventOperations();
  // Covers only the skeletons that gave data; the others already had their errors reported while
  // the catalog was loaded.
  for (const auto& [name, skeleton] : catalog.skeletons) {
    // The data was read from the build's output, but the label points to the source under
    // content/skeletons.
    const std::string label =
        Label(paths, (fs::path(paths.content) / "skeletons" / (name + ".json")).string());
    for (const auto& slot : skeleton->slots)
      CheckSprite(catalog, slot.sprite, label, "slots/" + slot.name, "sprite", report);
    // Events named after an operation call it on the skeleton's object (a foot strike's
    // "PlaySoundOnce"), so their string must be a sound; other events are the code's to read.
    for (const auto& animation : skeleton->animations)
      for (const auto& event : animation.events) {
        // An event with another name is never an error here, but if its text happens to be a known
        // sound, that sound counts as used.
        if (operations.Has(event.name))
          CheckOperationSounds(catalog, event.name, event.text, label,
                               "animations/" + animation.name, "events.string", report);
        else if (catalog.soundSet.count(event.text))
          catalog.usedSounds.insert(event.text);
      }
  }
}

void CheckCodeSounds(Catalog& catalog, Report& report) {
  // The names come from code rather than from a content file, so the message points to the header.
  const std::string label = "src/services/SoundNames.h";
  for (const std::string& sound : game::CodeSoundNames())
    CheckSound(catalog, sound, label, "", "", report);
}

void CheckCodeScenes(const Catalog& catalog, Report& report) {
  std::vector<std::pair<std::string, std::string>> scenes;  // name, where the code names it
  for (const char* scene : game::kCodeScenes) scenes.emplace_back(scene, "src/core/SceneNames.h");
  // The flags' scenes are worked out by index, so each index from 0 to kFlagCount - 1 is asked for
  // its scene.
  for (int i = 0; i < game::SelectMap::kFlagCount; ++i)
    scenes.emplace_back(game::SelectMap::EpisodeScene(i), "src/core/SelectMap.cpp");
  for (const auto& [scene, file] : scenes)
    if (!catalog.HasScene(scene))
      report.Error(file, "", "",
                   "the code loads scene \"" + scene + "\", which content/scenes does not have" +
                       DidYouMean(scene, catalog.scenes));
}

void WarnUnused(const Paths& paths, const Catalog& catalog, Report& report) {
  for (const std::string& sprite : catalog.sprites)
    if (!catalog.usedSprites.count(sprite)) {
      // The catalog joins atlas and name with a slash, so one is always found. "ui/star" splits at
      // 2 into "ui" and "star", giving art/ui/star.svg.
      const auto slash = sprite.find('/');
      const std::string art = (fs::path(paths.content) / "art" / sprite.substr(0, slash) /
                               (sprite.substr(slash + 1) + ".svg"))
                                  .string();
      report.Warning(Label(paths, art) + ": sprite \"" + sprite + "\" is used by nothing");
    }
  // Depends on the marks left by the animator, skeleton, scene and code checks; a new source of
  // sound names must mark them too, or its sounds show up here.
  for (const std::string& sound : catalog.sounds)
    if (!catalog.usedSounds.count(sound))
      report.Warning(
          Label(paths, (fs::path(paths.content) / "sounds" / (sound + ".json")).string()) +
          ": sound \"" + sound + "\" is played by nothing");
}

}  // namespace contentcheck
