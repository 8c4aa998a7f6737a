#pragma once

// The options panel: music and sound switches, the picture quality and the interface size. Each change is stored
// and takes effect at once: the switches through the sound manager, the quality through the render controller's
// reading of it, the size through the canvas's scaler. Costs nothing per frame.

#include "UI/Framework/UI_Panel.h"

#include <array>

template <class T>
class Schema;
class Slider;

namespace TAVO_Data {
class Data_Option;
}

class Panel_Option : public UI_Panel {
public:
    static constexpr int kQualityCount = 3;

    /// The handlers Btn_Music, Btn_Sound, Btn_quality and Slider_UIZoom.
    static void Describe(Schema<Panel_Option>& schema);

    /// Opens with the slider at the stored interface size.
    void PanelShow();
    void Btn_Music();
    void Btn_Sound();
    /// The quality choice that was pressed becomes the quality.
    void Btn_quality();
    /// The slider's handler: its value, cut to a whole number, becomes the interface size.
    void Slider_UIZoom();

private:
    void OnCreate() override;
    void ShowSwitch(Object& tf, bool on);
    void ShowQuality();

    Ref<TAVO_Data::Data_Option> data_option;
    Ref<Object> tf_music;
    Ref<Object> tf_sound;
    std::array<Ref<Object>, kQualityCount> list_quality;  // high, middle, low
    Ref<Slider> slider_uiZoom;
};
