/*
 * Runs the busy overlay and the notices shown through it. PanelShow opens the overlay and may arm
 * a time-out; OnFrame counts it down, calls back and closes. Both ShowDelayResult calls end the
 * wait through EndWait before showing their text. Floating notices are copies of one template that
 * move between list_resultUse, while shown, and list_result, while hidden; the fixed notice is a
 * single object with a timer of its own.
 */
#include "UI/Menu/Panels/Panel_Delay.h"

#include "Engine/Animation/Animation.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_Scaler.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr float kRiseSeconds = 1;   // after standing still
// Over the one second of the rise the curve is read from 0 to 4.
constexpr float kCurveSpeed = 4;    // the rise reads the curve four times as fast as the clock
constexpr float kRiseHeight = 50;   // canvas units
constexpr float kBackAlpha = 0.5f;  // of the notice's picture, as it fades
constexpr float kResult1Seconds = 1.8f;

/// The overlay of the current scene, found once.
struct KnownOverlay {
    Ref<Panel_Delay> overlay;
};

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void Panel_Delay::Describe(Schema<Panel_Delay>& schema) {
    schema.Field("resultCurve", &Panel_Delay::resultCurve);
    schema.Field("result_ShowTime", &Panel_Delay::result_ShowTime);
    schema.Field("delayTime", &Panel_Delay::delayTime);
    schema.Field("OpenLayer", &Panel_Delay::OpenLayer);
    schema.Handler("Btn_PanelClose", &Panel_Delay::Btn_PanelClose);
}

// The reference is kept between calls and the scene searched again only when it is empty. Callers
// must be ready for the exception in a scene without the overlay.
Panel_Delay& Panel_Delay::Instance() {
    Ref<Panel_Delay>& known = Runtime::Service<KnownOverlay>().overlay;
    if (!known) known = Scene::FindComponent<Panel_Delay>();
    if (!known) throw std::runtime_error("the scene has no busy overlay (Panel_Delay)");
    return *known;
}

void Panel_Delay::OnCreate() {
    Init({});
}

void Panel_Delay::Init(Ref<Object> parent) {
    if (parent) {
        Owner().SetParent(parent);
        Owner().ResetLocalPose();
        if (const Ref<WidgetRect> rect = GetComponent<WidgetRect>()) {
            rect->anchoredPosition = Vector2(0);
            rect->SetSize(WidgetRect::LocalRectOf(*parent).size);
        }
    }
    // Init may run again with a parent after OnCreate ran it without one; the parts and the
    // template's colours are read only the first time.
    if (!partsFound) {
        partsFound = true;
        Object& result = Owner().At("Result");
        result.SetActive(true);
        obj_result = &result.At("Obj");
        // The template's own colours are the base for every fade and the values a reused notice
        // returns to. The template itself is only copied, never shown.
        result_backColor = obj_result->Get<Image>().GetColor();
        result_txtColor = obj_result->Get<Label>("Text").GetColor();
        obj_result->SetActive(false);
        obj_result1 = &Owner().At("Result1");
        // The fixed notice's picture lets presses through to what lies under it.
        obj_result1->Get<Image>("Obj").raycastTarget = false;
        obj_result1->SetActive(false);
        show = &Owner().At("Show");
        showAni = show->GetComponent<Animation>();
        back = &Owner().At("Back");
    }
    back->SetActive(false);
    show->SetActive(false);
    isOpen = false;
}

void Panel_Delay::PanelOpen() {
    show->SetActive(true);
    back->SetActive(true);
    Owner().MoveToLastSibling();
    if (showAni) {
        // Stop before Play starts the animation afresh when the overlay is opened while already
        // open.
        showAni->Stop();
        showAni->Play();
    }
    isOpen = true;
}

void Panel_Delay::PanelClose() {
    show->SetActive(false);
    back->SetActive(false);
    isOpen = false;
}

// A second call while open replaces the callback and starts the count again from 0. Without
// useTime the delay is stored but not counted, and the overlay stays until something closes it.
void Panel_Delay::PanelShow(bool useTime, float delay, Callback<> delayTimeout) {
    useTimeOut = useTime;
    delayTime = delay;
    OnTimeout = std::move(delayTimeout);
    timeOutStart = 0;
    PanelOpen();
}

void Panel_Delay::OnFrame() {
    // Time counts only while the overlay is open, so a wait that ends early through a result never
    // reaches its callback.
    if (isOpen && useTimeOut) {
        timeOutStart += Time::Delta();
        if (timeOutStart >= delayTime) {
            // Cleared before the callback, so one wait times out once. The empty text afterwards
            // closes the overlay without a notice.
            useTimeOut = false;
            OnTimeout();
            ShowDelayResult("");
        }
    }
    const float now = static_cast<float>(Time::Now());
    for (auto entry = list_resultUse.begin(); entry != list_resultUse.end();) {
        const float age = now - entry->second;
        // With result_ShowTime at 1, a notice lives 2 seconds: still for the first, rising in the
        // second. After that it is hidden and its object goes to list_result for the next text.
        if (age < result_ShowTime + kRiseSeconds) {
            MoveNotice(*entry->first, age);
            ++entry;
            continue;
        }
        entry->first->SetActive(false);
        list_result.push_back(entry->first);
        entry = list_resultUse.erase(entry);
    }
}

// At age 1.1 with a show time of 1, the curve is read at 0.4. If it gives 0.5 there, the notice
// stands 25 units up, its text at alpha 0.5 and its picture at 0.25.
void Panel_Delay::MoveNotice(Object& notice, float age) const {
    if (age < result_ShowTime) return;
    const float rise = resultCurve((age - result_ShowTime) * kCurveSpeed);
    notice.Get<WidgetRect>().anchoredPosition = Vector2(0, rise * kRiseHeight);
    notice.Get<Image>().SetColor(WithAlpha(result_backColor, (1 - rise) * kBackAlpha));
    notice.Get<Label>("Text").SetColor(WithAlpha(result_txtColor, 1 - rise));
}

void Panel_Delay::EndWait(const std::string& txt, const char* kind) {
    Log::Info("{} {}: {}", Owner().Path(), kind, txt);
    // The notices are children of this object, so it comes to the front even as the overlay
    // closes; otherwise a later sibling could cover the text.
    Owner().MoveToLastSibling();
    PanelClose();
}

void Panel_Delay::ShowDelayResult(const std::string& txt) {
    EndWait(txt, "ShowDelayResult");
    if (txt.empty()) return;
    Ref<Object> notice;
    // A hidden notice is taken before a new copy is made, so there are never more copies than
    // notices that were shown at the same time.
    if (!list_result.empty()) {
        notice = list_result.front();
        list_result.erase(list_result.begin());
    } else {
        notice = &UI_Scaler::CreateToChildZero(obj_result)->Owner();
    }
    // A reused notice was left raised and faded by MoveNotice, so its place and both colours are
    // put back before it shows.
    notice->Get<WidgetRect>().anchoredPosition = Vector2(0);
    notice->Get<Image>().SetColor(result_backColor);
    Label& text = notice->Get<Label>("Text");
    text.SetColor(result_txtColor);
    text.SetText(txt);
    notice->SetActive(true);
    list_resultUse.emplace_back(notice, static_cast<float>(Time::Now()));
}

void Panel_Delay::ShowDelayResult1(const std::string& txt) {
    EndWait(txt, "ShowDelayResult1");
    if (txt.empty()) return;
    obj_result1->Get<Label>("Obj/Text").SetText(txt);
    obj_result1->SetActive(true);
    showResult1 = true;
    // A new text starts the wait over: texts at 0 and 1 second keep the notice up until 2.8
    // seconds, and the first timer does not cut the second text short.
    RestartRoutine("Result1Delay", Result1Delay());
}

Routine Panel_Delay::Result1Delay() {
    co_await Seconds(kResult1Seconds);
    obj_result1->SetActive(false);
    showResult1 = false;
}
