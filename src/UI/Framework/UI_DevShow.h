#pragma once

// The development banner: at its first frame writes the build's version into the label on its own object.

#include "Engine/Core/Component.h"

class UI_DevShow : public Component {
private:
    void OnFirstFrame() override;
};
