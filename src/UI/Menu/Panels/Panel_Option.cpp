/*
 * Turns presses on the options card into changes of the shared Data_Option and repaints the card
 * from what is stored there. OnCreate looks up the parts and paints the switches and the quality
 * row; after that each handler stores its change first and then repaints its own control. The
 * slider goes its own way: PanelShow reads its position afresh at each opening.
 */
#include "UI/Menu/Panels/Panel_Option.h"

#include "Data/Options/Data_Option.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Slider.h"

using TAVO_Data::Data_Option;

namespace {

// The order matters twice: the names are the children looked up under "Quality/", and their
// positions are the numbers Btn_quality stores, so a press on "Low" stores 2.
constexpr std::array<const char*, Panel_Option::kQualityCount> kQualityNames{"High", "Mid", "Low"};

}  // namespace

void Panel_Option::Describe(Schema<Panel_Option>& schema) {
    schema.Include<UI_Panel>();
    schema.Handler("Btn_Music", &Panel_Option::Btn_Music);
    schema.Handler("Btn_Sound", &Panel_Option::Btn_Sound);
    schema.Handler("Btn_quality", &Panel_Option::Btn_quality);
    schema.Handler("Slider_UIZoom", &Panel_Option::Slider_UIZoom);
}

void Panel_Option::OnCreate() {
    data_option = &Data_Option::Instance();
    Object& card = Show()->At("Back");
    tf_music = &card.At("Music");
    tf_sound = &card.At("Sound");
    for (size_t i = 0; i < list_quality.size(); ++i)
        list_quality[i] = &card.At(std::string("Quality/") + kQualityNames[i]);
    slider_uiZoom = &card.Get<Slider>("UIZoom");
    ShowSwitch(*tf_music, data_option->GetBoolOne(Data_Option::TypeBool::MUSIC));
    ShowSwitch(*tf_sound, data_option->GetBoolOne(Data_Option::TypeBool::SOUND));
    ShowQuality();
}

void Panel_Option::PanelShow() {
    PanelOpen(false);
    // Set without notifying, so that placing the slider doesn't call Slider_UIZoom and store the
    // number again.
    slider_uiZoom->SetValueWithoutNotify(static_cast<float>(data_option->GetIntOne(Data_Option::TypeInt::UIZOOM)));
}

void Panel_Option::Btn_Music() {
    // The new state is the opposite of the stored one, not of what the switch shows.
    const bool on = !data_option->GetBoolOne(Data_Option::TypeBool::MUSIC);
    data_option->ChanceBoolOne(Data_Option::TypeBool::MUSIC, on);
    ShowSwitch(*tf_music, on);
}

void Panel_Option::Btn_Sound() {
    const bool on = !data_option->GetBoolOne(Data_Option::TypeBool::SOUND);
    data_option->ChanceBoolOne(Data_Option::TypeBool::SOUND, on);
    ShowSwitch(*tf_sound, on);
}

// The children "Open" and "Close" are the two faces of a switch; they are set together so that
// exactly one is active.
void Panel_Option::ShowSwitch(Object& tf, bool on) {
    tf.At("Open").SetActive(on);
    tf.At("Close").SetActive(!on);
}

void Panel_Option::Btn_quality() {
    // One handler serves all the quality buttons, so the pressed one is told by the event system's
    // selection; a selected control outside the list changes nothing.
    const Ref<Object> pressed = EventSystem::Current().SelectedControl();
    if (!pressed) return;
    for (size_t i = 0; i < list_quality.size(); ++i) {
        if (list_quality[i] != pressed) continue;
        data_option->ChanceIntOne(Data_Option::TypeInt::QUALITY, static_cast<int>(i));
        // Comes after the store, because ShowQuality reads the quality back from data_option.
        ShowQuality();
        return;
    }
}

void Panel_Option::ShowQuality() {
    // The quality in effect: a stored number out of range counts as the nearest quality.
    const int chosen = static_cast<int>(data_option->quality);
    // Goes through the whole row so that the previous choice loses its mark and can be pressed
    // again: with chosen 1, "Mid" is on and dead to taps while "High" and "Low" are off and live.
    for (size_t i = 0; i < list_quality.size(); ++i) {
        const bool isChosen = static_cast<int>(i) == chosen;
        list_quality[i]->At("On").SetActive(isChosen);
        // The chosen one can't be pressed again.
        list_quality[i]->Get<Image>().raycastTarget = !isChosen;
    }
}

void Panel_Option::Slider_UIZoom() {
    // The cast drops the fraction: 7.9 is stored as 7.
    data_option->ChanceIntOne(Data_Option::TypeInt::UIZOOM, static_cast<int>(slider_uiZoom->Value()));
}
