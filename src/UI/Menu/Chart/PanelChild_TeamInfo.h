#pragma once

// The team editor's family card: a family's name, its level as stars or a lock, and its ability. Lives on the team
// editor's object and shows over it. Costs nothing per frame.

#include "Engine/Core/Component.h"

template <class T>
class Schema;
class Animation;
class Label;

class PanelChild_TeamInfo : public Component {
public:
    /// tf_panelChild, and the handler PanelChild_Close.
    static void Describe(Schema<PanelChild_TeamInfo>& schema);

    /// Finds "Back", its show animation and its parts under the root, and hides the root.
    void Init();
    /// Fills the card with the family and shows it with its animation.
    void PanelChild_Open(int homeId);
    void PanelChild_Close();

    bool IsShown() const { return tf_panelChild && tf_panelChild->IsActive(); }

    /// The card's root, from the layout.
    Ref<Object> tf_panelChild;

private:
    Ref<Object> tf_back;
    Ref<Animation> ani_back;
    Ref<Label> txt_homeName;
    Ref<Object> tf_level;
    Ref<Object> tf_power;
};
