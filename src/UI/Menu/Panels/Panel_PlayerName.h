#pragma once

// The nickname panel: the player types a name (Chinese too) and confirms it.

#include "UI/Framework/UI_Panel.h"

template <class T>
class Schema;

class Panel_PlayerName : public UI_Panel {
public:
    static void Describe(Schema<Panel_PlayerName>& schema);

    /// Opens the panel; without `canClose` the player must choose a name before going on.
    void PanelShow(bool canClose);
};
