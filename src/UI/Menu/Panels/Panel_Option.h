#pragma once

// The options panel: music and sound switches, the picture quality and the interface size, each taking effect at
// once and stored.

#include "UI/Framework/UI_Panel.h"

template <class T>
class Schema;

class Panel_Option : public UI_Panel {
public:
    static void Describe(Schema<Panel_Option>& schema);

    void PanelShow();
};
