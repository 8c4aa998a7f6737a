#pragma once

#include "Engine/Navigation/NavMeshBaker.h"

/// What the open scene gives a bake: the settings of its NavMeshSettings, the live colliders on its ground and obstacle
/// layers, and its live NavArea boxes, in scene order. Throws std::runtime_error when the scene has no settings.
NavBakeInput GatherNavBake();
