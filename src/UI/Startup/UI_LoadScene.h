#pragma once

// The loader of the scenes "Load_Match", "Load_Game" and "Load_Selection": at its first frame it starts loading the
// waiting room, the battle or the menu hub, which replaces the loader once it is ready. Costs nothing per frame.
//
// A next scene whose file is missing is logged and named in the loader's notice, whose button leads back to the hub,
// or for the hub's own loader reads it again.

#include "Engine/Core/Component.h"

#include <memory>
#include <string>

template <class T>
class Schema;
struct SceneLoad;
class UI_Panel;

class UI_LoadScene : public Component {
public:
    enum class SceneType { selection = 0, match = 1, game = 2 };

    /// sType, panelMissing, and the handler Btn_Missing.
    static void Describe(Schema<UI_LoadScene>& schema);

    /// The notice's button: to the hub, or for the hub's loader, the hub read again.
    void Btn_Missing();

    SceneType sType = SceneType::match;
    /// The load under way; none before the first frame.
    std::shared_ptr<const SceneLoad> async;

private:
    void OnFirstFrame() override;
    /// The scene that this loader leads to.
    const std::string& Next() const;
    /// Starts loading `scene`; false, with a log line and the notice, when its file is missing.
    bool LoadNext(const std::string& scene);

    Ref<UI_Panel> panelMissing;  // none in a loader that has no notice
};
