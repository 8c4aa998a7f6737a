/*
 * Touches the player data, waits for the tables in a routine and then loads sceneName.
 */
#include "UI/Startup/UI_LoadAddress.h"

#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"

void UI_LoadAddress::Describe(Schema<UI_LoadAddress>& schema) {
    schema.Field("sceneName", &UI_LoadAddress::sceneName);
}

void UI_LoadAddress::OnFirstFrame() {
    // Called only for its effect of having the instance exist before the scene opens.
    TAVO_Data::Data_Player::Instance();
    StartRoutine("LoadNext", LoadNext());
}

Routine UI_LoadAddress::LoadNext() {
    co_await Until([] { return TAVO_Data::Data_Asset::Instance().isInit; });
    try {
        Scene::Load(sceneName);
    } catch (const std::exception& error) {
        // A failed load is logged and not tried again.
        Log::Error("加载场景 [{}] 失败: {}", sceneName, error.what());
    }
}
