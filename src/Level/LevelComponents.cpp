/*
 * Hands the level's component types to the registry in two calls, the level manager, fog, plane
 * and first camera controls before the other camera and rendering types, and keeps no state of its
 * own.
 */
#include "Level/LevelComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Level/Camera/CameraRenderer.h"
#include "Level/Camera/G_CameraCtrl.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/Camera/G_SecCamCtrl.h"
#include "Level/Camera/G_SetMatQueue.h"
#include "Level/Camera/G_SpriteRenderCtrl.h"
#include "Level/Camera/G_ThirdCamCtrl.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_LevelPlane.h"
#include "Level/G_PoisonFogCtrl.h"

void AddLevelComponents(ComponentRegistry& registry) {
    registry.Add<G_LevelMgr, G_PoisonFogCtrl, G_LevelPlane, G_CameraRenderCtrl, G_CameraCtrl>();
    registry.Add<G_SecCamCtrl, G_ThirdCamCtrl, CameraRenderer, G_SetMatQueue, G_SpriteRenderCtrl>();
}
