/*
 * Opens and closes a pop-up by switching its two children, with overridable sounds and hooks in
 * between. Init places the panel and leaves it hidden; PanelOpen and PanelClose then do the
 * switching, and the close button leads to PanelClose.
 */
#include "UI/Framework/UI_Panel.h"

#include "Engine/Animation/Animation.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Sound/SoundManager.h"

namespace {

constexpr const char* kOpenSound = "audio_ui_panelOpen";

}  // namespace

void UI_Panel::Describe(Schema<UI_Panel>& schema) {
    schema.Field("OpenLayer", &UI_Panel::OpenLayer);
    schema.Handler("Btn_PanelClose", &UI_Panel::Btn_PanelClose);
}

void UI_Panel::PanelOpen(bool toControl) {
    (void)toControl;
    OpenSound();
    Show()->SetActive(true);
    Back()->SetActive(true);
    Owner().MoveToLastSibling();
    // showAni is filled by the first Show() call, so this test must come after it.
    if (showAni) {
        showAni->Stop();
        showAni->Play();
    }
    OnOpen();
    isOpen = true;
}

void UI_Panel::PanelClose(bool toControl) {
    (void)toControl;
    CloseSound();
    // Runs before the children are hidden, the reverse of UI_Module's order.
    OnClose();
    Show()->SetActive(false);
    Back()->SetActive(false);
    isOpen = false;
}

void UI_Panel::Btn_PanelClose() {
    PanelClose(false);
}

Ref<Object> UI_Panel::Show() {
    if (!show) {
        show = Owner().At("Show");
        showAni = show->GetComponent<Animation>();
    }
    return show;
}

Ref<Object> UI_Panel::Back() {
    if (!back) back = Owner().At("Back");
    return back;
}

void UI_Panel::Init(Ref<Object> tf_parent) {
    if (tf_parent) {
        Owner().SetParent(tf_parent);
        Owner().ResetLocalPose();
        if (const Ref<WidgetRect> rect = GetComponent<WidgetRect>()) {
            rect->anchoredPosition = Vector2(0);
            rect->SetSize(WidgetRect::LocalRectOf(*tf_parent).size);
        }
    }
    // Hides the children directly, so Init plays no sound and calls no OnClose.
    Back()->SetActive(false);
    Show()->SetActive(false);
}

void UI_Panel::Control_ExitShow() {
    PanelOpen(false);
}

void UI_Panel::OpenSound() {
    SoundManager::Instance().PlayUI(Owner(), kOpenSound, false);
}
