/*
 * Shows a notice chosen by index from versionString, and hands the store address to the device
 * when its button is pressed.
 */
#include "UI/Startup/Panel_NewVersion.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Schema.h"
#include "Engine/Platform/Device.h"
#include "Engine/Widgets/Label.h"

void Panel_NewVersion::Describe(Schema<Panel_NewVersion>& schema) {
    schema.Include<UI_Panel>();
    schema.Field("url", &Panel_NewVersion::url);
    schema.Field("versionString", &Panel_NewVersion::versionString);
    schema.Handler("Btn_AppUrl", &Panel_NewVersion::Btn_AppUrl);
}

void Panel_NewVersion::Init(Ref<Object> tf_parent) {
    UI_Panel::Init(tf_parent);
    txt_info = &Show()->Get<Label>("Text");
}

void Panel_NewVersion::PanelShow(int index) {
    // The size is cast to int so that a negative index compares as negative. With one text, only
    // index 0 changes the label.
    if (index >= 0 && index < static_cast<int>(versionString.size())) txt_info->SetText(versionString[index]);
    PanelOpen(false);
}

void Panel_NewVersion::Btn_AppUrl() {
    // An empty address goes straight to the warning without asking the device.
    if (url.empty() || !Device::OpenUrl(url)) Log::Warning("The store page \"{}\" can't be opened", url);
}
