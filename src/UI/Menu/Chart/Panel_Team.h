#pragma once

// The team editor: owned characters on family cards in a drag list; the player lifts one out sideways and drops it
// on one of the three team slots.

#include "UI/Framework/UI_Panel.h"

template <class T>
class Schema;

class Panel_Team : public UI_Panel {
public:
    static void Describe(Schema<Panel_Team>& schema);

    void Init(Ref<Object> tf_parent) override;
    void PanelShow();
};
