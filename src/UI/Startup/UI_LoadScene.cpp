/*
 * Picks the next scene from the build settings by the loader's type and starts an asynchronous
 * load if its file exists. The first frame and the notice's button share LoadNext, which either
 * keeps the load in async or logs the missing file and opens the notice.
 */
#include "UI/Startup/UI_LoadScene.h"

#include "Data/Settings/Data_Build.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Font.h"
#include "Engine/Widgets/Label.h"
#include "UI/Framework/UI_Panel.h"

#include <fmt/format.h>

namespace {

// "The scene's file is missing, reinstall the game."
constexpr const char* kMissingText = "缺少场景 {} 的文件, 请重新安装游戏";

}  // namespace

void UI_LoadScene::Describe(Schema<UI_LoadScene>& schema) {
    schema.Field("sType", &UI_LoadScene::sType);
    schema.Field("panelMissing", &UI_LoadScene::panelMissing);
    schema.Handler("Btn_Missing", &UI_LoadScene::Btn_Missing);
}

// The reference points into the build settings, so nothing is copied. A type outside the enum
// falls through to the hub.
const std::string& UI_LoadScene::Next() const {
    const TAVO_Data::Data_Build& build = TAVO_Data::Data_Build::Instance();
    switch (sType) {
        case SceneType::match:
            return build.scene_wait;
        case SceneType::game:
            return build.scene_game;
        case SceneType::selection:
            break;
    }
    return build.scene_selection;
}

void UI_LoadScene::OnFirstFrame() {
    if (panelMissing) panelMissing->Init({});
    // The battle's texts are done with; the hub builds its own.
    if (sType == SceneType::selection) Font::ClearGlyphCache();
    LoadNext(Next());
}

bool UI_LoadScene::LoadNext(const std::string& scene) {
    if (ContentFiles::Locate("scenes/" + scene + ".json")) {
        async = Scene::LoadAsync(scene);
        return true;
    }
    Log::Error("加载场景 [{}] 失败: there is no file scenes/{}.json", scene, scene);
    // A loader without a notice stops at the log line. With one, a missing text object only leaves
    // the wording as it was, and the notice still opens.
    if (!panelMissing) return false;
    if (const Ref<Object> text = panelMissing->Owner().Find("Show/Text")) {
        text->Get<Label>().SetText(fmt::format(kMissingText, scene));
    }
    if (!panelMissing->IsOpen()) panelMissing->PanelOpen(false);
    return false;
}

// Closes the notice first, since LoadNext opens it again with the hub's name if that file is
// missing too.
void UI_LoadScene::Btn_Missing() {
    if (panelMissing && panelMissing->IsOpen()) panelMissing->PanelClose(false);
    LoadNext(TAVO_Data::Data_Build::Instance().scene_selection);
}
