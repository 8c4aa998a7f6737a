#pragma once

// Tells the battle session which scene has just been set up, and hands the battle dispatcher the scene's camera,
// shadow object, cursor flag, fighter template and level manager. Every scene that takes part in a network battle
// holds one; a scene outside a network battle holds a state below 0, which resets the dispatcher and sets up a link
// without connecting. Costs nothing after its first frame.

#include "Engine/Core/Component.h"
#include "Net/Wire/ConnectionState.h"

#include <string>

template <class T>
class Schema;
class Camera;
class G_LevelMgr;

class N_SceneConfig : public Component {
public:
    /// SceneClass, SceneCam, ShadowPlayer, ShowCursor, OtherPlrPrefab, LvMgr.
    static void Describe(Schema<N_SceneConfig>& schema);

    ConnectionState SceneClass = ConnectionState::Default;
    Ref<Camera> SceneCam;
    Ref<Object> ShadowPlayer;
    bool ShowCursor = true;
    std::string OtherPlrPrefab;  // template address of the other participants' fighters
    Ref<G_LevelMgr> LvMgr;

private:
    void OnFirstFrame() override;
};
