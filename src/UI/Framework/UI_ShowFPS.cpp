/*
 * Adds up frame times and frames, and at every hundredth engine frame writes their mean rate to
 * the label and starts over.
 */
#include "UI/Framework/UI_ShowFPS.h"

#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Widgets/Label.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr int kWindowFrames = 100;
constexpr long kSmooth = 60;
constexpr long kPlayable = 30;

}  // namespace

void UI_ShowFPS::Describe(Schema<UI_ShowFPS>& schema) {
    schema.Field("color_fps", &UI_ShowFPS::color_fps);
    schema.Field("string_fps", &UI_ShowFPS::string_fps);
}

void UI_ShowFPS::OnCreate() {
    txt_fps = Owner().At("Text").GetComponent<Label>();
}

void UI_ShowFPS::OnFrame() {
    timeCount += Time::Delta();
    ++frameCount;
    // The window follows the engine's frame number, so the first one can be shorter than 100. With
    // no time elapsed the counts carry on, which avoids dividing by zero.
    if (Time::Frame() % kWindowFrames != 0 || timeCount <= 0) return;
    // The colour goes by the rate as shown, so a steady 60 never reads as below it.
    const long rounded = std::lround(static_cast<float>(frameCount) / timeCount);
    // 100 frames in 1.67 s are 59.9, shown as 60 and given the first colour.
    const std::string& colour = rounded >= kSmooth ? color_fps[0] : rounded >= kPlayable ? color_fps[1] : color_fps[2];
    if (txt_fps) txt_fps->SetText(fmt::format(fmt::runtime(string_fps), colour, rounded));
    timeCount = 0;
    frameCount = 0;
}
