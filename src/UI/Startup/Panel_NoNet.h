#pragma once

// The no-network notice of the start-up screens. Its text is scene data. Costs nothing per frame.

#include "UI/Framework/UI_Panel.h"

template <class T>
class Schema;

class Panel_NoNet : public UI_Panel {
public:
    static void Describe(Schema<Panel_NoNet>& schema);
};
