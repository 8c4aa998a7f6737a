/*
 * Joins the version's parts with dots, so parts 1, 2 and 3 begin the text with "[v1.2.3"; without
 * a label nothing is written.
 */
#include "UI/Framework/UI_DevShow.h"

#include "Data/Settings/Data_Build.h"
#include "Engine/Widgets/Label.h"

#include <fmt/format.h>

void UI_DevShow::OnFirstFrame() {
    const std::vector<uint8_t>& version = TAVO_Data::Data_Build::Instance().Version();
    std::string text = "[v";
    for (size_t i = 0; i < version.size(); ++i) text += (i > 0 ? "." : "") + std::to_string(version[i]);
    text += " - 开发中版本，非最终效果]";
    if (const Ref<Label> label = GetComponent<Label>()) label->SetText(std::move(text));
}
