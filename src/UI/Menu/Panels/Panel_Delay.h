#pragma once

// The busy overlay with its floating notices, one per scene: screens open it for a wait with an optional time-out
// and show short notices through it. A notice stands still for a second, then rises and fades for a second, and
// its object is kept for the next one. Costs a little a frame while it is open or a notice shows.

#include "Engine/Animation/Curve.h"
#include "Engine/Core/Callback.h"
#include "Engine/Core/Component.h"

#include <string>
#include <utility>
#include <vector>

template <class T>
class Schema;
class Animation;

class Panel_Delay : public Component {
public:
    /// resultCurve, result_ShowTime, delayTime, OpenLayer, and the handler Btn_PanelClose.
    static void Describe(Schema<Panel_Delay>& schema);

    /// The overlay of the scene. Throws when the scene has none.
    static Panel_Delay& Instance();

    /// With a parent, moves under it and fills it. Finds the parts and leaves the overlay closed. Runs at creation
    /// with no parent.
    void Init(Ref<Object> parent);
    /// Opens the overlay; with `useTime`, `delayTimeout` runs after `delay` seconds open and the overlay closes.
    void PanelShow(bool useTime, float delay, Callback<> delayTimeout);
    /// Closes the overlay; a non-empty text rises and fades as a notice.
    void ShowDelayResult(const std::string& txt);
    /// Closes the overlay; a non-empty text shows fixed for 1.8 s.
    void ShowDelayResult1(const std::string& txt);
    /// Closes the overlay without a notice.
    void Btn_PanelClose() { PanelClose(); }

    bool IsOpen() const { return isOpen; }
    /// The notices that show now.
    int NoticeCount() const { return static_cast<int>(list_resultUse.size()); }

    Curve resultCurve;
    float result_ShowTime = 1;
    float delayTime = 8;
    int OpenLayer = 0;

private:
    void OnCreate() override;
    void OnFrame() override;
    void PanelOpen();
    void PanelClose();
    /// Logs the notice, brings the overlay to the front and closes it.
    void EndWait(const std::string& txt, const char* kind);
    void MoveNotice(Object& notice, float age) const;
    Routine Result1Delay();

    Ref<Object> obj_result;
    std::vector<std::pair<Ref<Object>, float>> list_resultUse;  // shown notices with their start times
    std::vector<Ref<Object>> list_result;                       // hidden ones, kept for reuse
    Ref<Object> obj_result1;
    Color result_backColor;
    Color result_txtColor;
    Callback<> OnTimeout;
    float timeOutStart = 0;
    bool useTimeOut = false;
    bool isOpen = false;
    bool partsFound = false;
    Ref<Object> show;
    Ref<Animation> showAni;
    Ref<Object> back;
    bool showResult1 = false;
};
