/*
 * Runs the opening and closing of a hub module as fixed sequences around its child "Show", with
 * the sound and the hooks left to subclasses.
 */
#include "UI/Framework/UI_Module.h"

#include "Engine/Core/Schema.h"
#include "UI/Sound/SoundManager.h"

namespace {

constexpr const char* kOpenSound = "audio_ui_panelOpen";

}  // namespace

void UI_Module::Describe(Schema<UI_Module>& schema) {
    schema.Field("OpenLayer", &UI_Module::OpenLayer);
}

void UI_Module::ModuleOpen(bool toControl) {
    (void)toControl;
    OpenSound();
    Show()->SetActive(true);
    OnOpen();
    // Set after the hook, so a first opening's OnOpen still sees IsOpen() as false.
    isOpen = true;
}

void UI_Module::ModuleClose(bool toControl) {
    (void)toControl;
    CloseSound();
    Show()->SetActive(false);
    OnClose();
    isOpen = false;
}

Ref<Object> UI_Module::Show() {
    if (!show) show = Owner().At("Show");
    return show;
}

void UI_Module::Control_ExitShow() {
    ModuleClose(false);
}

void UI_Module::OpenSound() {
    SoundManager::Instance().PlayUI(Owner(), kOpenSound, false);
}
