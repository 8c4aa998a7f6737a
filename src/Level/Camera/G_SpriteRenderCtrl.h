#pragma once

// Lets the sprite of its object cast and receive shadows, which sprites don't by default.
//
// Costs nothing per frame; the sprite then joins the sun's shadow pass.

#include "Engine/Core/Component.h"

class G_SpriteRenderCtrl : public Component {
private:
    void OnCreate() override;
};
