#pragma once

// The loader of the scenes "Load_Match", "Load_Game" and "Load_Selection": at its first frame it starts loading the
// waiting room, the battle or the menu hub, which replaces the loader once it is ready. Costs nothing per frame.

#include "Engine/Core/Component.h"

#include <memory>

template <class T>
class Schema;
struct SceneLoad;

class UI_LoadScene : public Component {
public:
    enum class SceneType { selection = 0, match = 1, game = 2 };

    /// sType.
    static void Describe(Schema<UI_LoadScene>& schema);

    SceneType sType = SceneType::match;
    /// The load under way; none before the first frame.
    std::shared_ptr<const SceneLoad> async;

private:
    void OnFirstFrame() override;
};
