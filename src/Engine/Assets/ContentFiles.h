#pragma once

#include "Engine/Core/ContentNode.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The files under the runtime's content roots. A path is relative and uses "/"; one that could lead outside the
/// roots finds nothing.
namespace ContentFiles {

/// The written and the derived content that belong to this program, wherever it is started from.
std::vector<std::string> DefaultRoots();
/// The folder that holds those roots.
std::string ShareFolder();

/// The build's own bake programs open the game's scenes before the rest of what the build derives (pictures,
/// navigation meshes) exists, and say so here: a missing asset then stands in without an error line, and a scene
/// without its navigation mesh goes unremarked. The game itself never sets it.
void SetDerivedPending(bool pending);
bool DerivedPending();

/// The file's full path in the first root that has it.
std::optional<std::string> Locate(std::string_view path);
std::optional<std::string> ReadBytes(std::string_view path);
/// None for a missing file; throws a ContentError for a broken one.
std::optional<ContentNode> ReadJson(std::string_view path);
/// The paths, relative to `folder`, of the files in and under it in all roots, sorted.
std::vector<std::string> List(std::string_view folder);

}  // namespace ContentFiles
