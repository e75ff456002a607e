#pragma once

#include <string>

#include "tools/content-check/Catalog.h"
#include "tools/content-check/Report.h"

namespace contentcheck {

/// A touch script: it parses, and its scene exists.
void CheckTouchScript(const Paths& paths, const Catalog& catalog, const std::string& file,
                      Report& report);
/// Every line of bundles.txt names an existing scene ("scene:NAME") or template.
void CheckBundleList(const Paths& paths, const Catalog& catalog, const std::string& file,
                     Report& report);
/// An animator's frame sprites, its events' operations and the sounds they name, its states'
/// successors.
void CheckAnimator(const Paths& paths, Catalog& catalog, const std::string& file, Report& report);
/// Each skeleton's slot sprites; event texts that name sounds count as played.
void CheckSkeletons(const Paths& paths, Catalog& catalog, Report& report);
/// The sound names the game's code plays, each against the built clips.
void CheckCodeSounds(Catalog& catalog, Report& report);
/// The scenes the game's code loads by name, each against the content's scenes.
void CheckCodeScenes(const Catalog& catalog, Report& report);
/// Art and sounds that nothing uses, as warnings.
void WarnUnused(const Paths& paths, const Catalog& catalog, Report& report);

}  // namespace contentcheck
