#include "Level/LevelComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Level/Camera/G_CameraCtrl.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_LevelPlane.h"
#include "Level/G_PoisonFogCtrl.h"

void AddLevelComponents(ComponentRegistry& registry) {
    registry.Add<G_LevelMgr, G_PoisonFogCtrl, G_LevelPlane, G_CameraRenderCtrl, G_CameraCtrl>();
}
