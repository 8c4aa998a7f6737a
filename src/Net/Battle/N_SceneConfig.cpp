/*
 * Registers the scene's set-up fields by name and, on the component's first frame, passes the
 * whole component to the dispatcher's SceneSetUp, so the fields have to be filled before that
 * frame.
 */
#include "Net/Battle/N_SceneConfig.h"

#include "Engine/Core/Schema.h"
#include "Engine/Render/Camera.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/BattleNetworkCtrl.h"

void N_SceneConfig::Describe(Schema<N_SceneConfig>& schema) {
    schema.Field("SceneClass", &N_SceneConfig::SceneClass);
    schema.Field("SceneCam", &N_SceneConfig::SceneCam);
    schema.Field("ShadowPlayer", &N_SceneConfig::ShadowPlayer);
    schema.Field("ShowCursor", &N_SceneConfig::ShowCursor);
    schema.Field("OtherPlrPrefab", &N_SceneConfig::OtherPlrPrefab);
    schema.Field("LvMgr", &N_SceneConfig::LvMgr);
}

void N_SceneConfig::OnFirstFrame() {
    BattleNetworkCtrl::Instance().SceneSetUp(*this);
}
