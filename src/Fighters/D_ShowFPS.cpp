/*
 * Averages the frame rate over short windows and writes it to the label, if there is one.
 */
#include "Fighters/D_ShowFPS.h"

#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Widgets/Label.h"

#include <fmt/core.h>

void D_ShowFPS::Describe(Schema<D_ShowFPS>& schema) {
    schema.Field("FPS_text", &D_ShowFPS::FPS_text);
}

void D_ShowFPS::OnFirstFrame() {
    FCount = 0;
    TCount = 0;
}

void D_ShowFPS::OnFrame() {
    FCount += 1;
    TCount += Time::Delta();
    if (TCount <= kRefreshSeconds) return;
    // Seven frames of 0.03 s make 0.21 s, shown as 33.33.
    nFPS = static_cast<float>(FCount) / TCount;
    if (FPS_text) FPS_text->SetText(fmt::format("{:.2f}", nFPS));
    FCount = 0;
    TCount = 0;
}
