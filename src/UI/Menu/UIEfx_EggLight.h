#pragma once

// A glow that breathes: its image's alpha swings between 0.5 and 1 once a second. Costs a frame call.

#include "Engine/Core/Component.h"

template <class T>
class Schema;
class Image;

class UIEfx_EggLight : public Component {
public:
    /// The alpha t seconds after the start.
    static float Alpha(float t);

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Image> img_light;
    double startTime = 0;
};
