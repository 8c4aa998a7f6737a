#pragma once

// A spinner: turns its object about its own y axis at a fixed rate. Costs a frame call.

#include "Engine/Core/Component.h"

class G_UI_RoSelf : public Component {
private:
    void OnFrame() override;
};
