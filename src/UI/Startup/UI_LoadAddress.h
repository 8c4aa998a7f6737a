#pragma once

// Opens one scene by name once the data tables are loaded, with the player's profile made first. A scene that
// needs it holds it; nothing else makes one. Costs nothing per frame.

#include "Engine/Core/Component.h"

#include <string>

template <class T>
class Schema;

class UI_LoadAddress : public Component {
public:
    /// sceneName.
    static void Describe(Schema<UI_LoadAddress>& schema);

    std::string sceneName = "GameField_NET_Art01";

private:
    void OnFirstFrame() override;
    Routine LoadNext();
};
