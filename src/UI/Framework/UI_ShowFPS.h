#pragma once

// The developer's frame-rate label: every 100 frames it writes the mean rate of those frames into its child "Text",
// coloured by how smooth it is. Costs a frame call.

#include "Engine/Core/Component.h"

#include <array>
#include <string>

template <class T>
class Schema;
class Label;

class UI_ShowFPS : public Component {
public:
    /// color_fps, string_fps.
    static void Describe(Schema<UI_ShowFPS>& schema);

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Label> txt_fps;  // of the child "Text"
    float timeCount = 0;
    int frameCount = 0;
    /// At 60 frames a second or more, at 30 or more, below.
    std::array<std::string, 3> color_fps{"69FF3C", "FFE23C", "FF3C3C"};
    /// {0} the colour, {1} the rate.
    std::string string_fps = "FPS: <color=#{0}>{1}</color>";
};
