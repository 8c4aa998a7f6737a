#include "UI/Startup/UI_LoadScene.h"

#include "Data/Settings/Data_Build.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Font.h"

void UI_LoadScene::Describe(Schema<UI_LoadScene>& schema) {
    schema.Field("sType", &UI_LoadScene::sType);
}

void UI_LoadScene::OnFirstFrame() {
    const TAVO_Data::Data_Build& build = TAVO_Data::Data_Build::Instance();
    switch (sType) {
        case SceneType::selection:
            // The battle's texts are done with; the hub builds its own.
            Font::ClearGlyphCache();
            async = Scene::LoadAsync(build.scene_selection);
            break;
        case SceneType::match:
            async = Scene::LoadAsync(build.scene_wait);
            break;
        case SceneType::game:
            async = Scene::LoadAsync(build.scene_game);
            break;
    }
}
