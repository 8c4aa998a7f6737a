#pragma once

// The egg-opening panel: the egg falls onto the hub's egg stage, bursts at the player's tap and reveals the drawn
// character.

#include "UI/Framework/UI_Panel.h"

template <class T>
class Schema;

class Panel_OpenBox : public UI_Panel {
public:
    static void Describe(Schema<Panel_OpenBox>& schema);

    /// Runs the egg sequence for the drawn character; `isNew` when it was not owned before.
    void OpenBox(int charId, bool isNew);
};
