#pragma once

// The map picture of a battle scene: the island seen straight from above, north (+z) up, over the square that the
// level manager's UI_Map_Size gives around the origin. Only the scenery is drawn: ground, shore, water, cover,
// buildings and grass, never fighters, items, the plane, the fog or the screens. A scenery object is one whose
// components all belong to drawing, collision, navigation or the scenery behaviours (roofs, see-through objects,
// grass, map areas, forests), with nothing on the fighters', items' or plane's layers. About 0.3 s a scene.

#include <string>

namespace MapPicture {

/// The world units that the scene's map covers: its level manager's UI_Map_Size, 600 when it doesn't say.
float CoveredSize(const std::string& scene);
/// Throws a ContentError for a missing or broken scene and a std::runtime_error for a picture that can't be written.
void Bake(const std::string& scene, const std::string& pngPath);

}  // namespace MapPicture
