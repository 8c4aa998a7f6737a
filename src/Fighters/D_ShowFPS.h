#pragma once

// A developer's frame-rate text: frames counted over a fifth of a second. Costs a division five times a second.

#include "Engine/Core/Component.h"

class Label;
template <class T>
class Schema;

class D_ShowFPS : public Component {
public:
    static constexpr float kRefreshSeconds = 0.2f;

    /// "FPS_text": the label that shows the rate; none shows nothing.
    static void Describe(Schema<D_ShowFPS>& schema);

    int FCount = 0;
    float TCount = 0;
    float nFPS = 0;
    Ref<Label> FPS_text;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
};
