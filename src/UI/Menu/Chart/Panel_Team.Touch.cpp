/*
 * Lets the player drag a character's icon from the list into a team slot. A press records the icon
 * in rect_touch and id_touch, a sideways pull lifts it out of the list, and a release over a slot
 * asks the player data to change the team. TouchUpEnd closes each path, whether dropped, cancelled
 * or answered, by clearing that state and placing the icons anew. While teamSetting is true a
 * request is pending, and presses and releases are ignored.
 */
#include "UI/Menu/Chart/Panel_Team.h"
#include "Data/Player/Data_Player.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_LayoutDrag.h"
#include "UI/Framework/UI_PointerIn.h"
#include "UI/Sound/SoundManager.h"

#include <cmath>

namespace {

constexpr int kPointerButton = 0;
/// A list that moves this fast under the finger is being scrolled, not picked from.
constexpr int kScrollSpeed = 21;
/// How far the finger must go sideways, in pixels, to lift an icon out of the list.
constexpr float kLiftDistance = 15;
constexpr float kLiftScale = 1.5f;
/// How far the list must reach past an edge of its view before that edge's arrow shows.
constexpr float kMoreContent = 5;
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr const char* kChanceSound = "audio_ui_teamChance";

}  // namespace

void Panel_Team::OnFrame() {
    if (isInit && IsOpen()) {
        // Press comes before release, so a tap that begins and ends within one frame is still
        // ended; the other way round the icon would stay picked with no release to come.
        Press_Update();
        Release_Update();
        Arrows_Update();
    }
    if (id_touch != Vector2Int(-1, -1) && rect_touch) Drag_Update();
}

void Panel_Team::Press_Update() {
    if (!Input::ButtonPressed(kPointerButton) || teamSetting) return;
    const CharPointerInfo found = PointerSearch();
    if (!found.pointer) return;
    rect_touch = found.pointer->GetComponent<WidgetRect>();
    touchStart = Input::PointerPosition();
    // x holds the family's id and y the character's; (-1, -1) means that nothing is picked.
    id_touch = found.hc;
}

Panel_Team::CharPointerInfo Panel_Team::PointerSearch() const {
    for (const auto& [homeId, card] : dic_home) {
        for (const auto& [charId, icon] : card.child) {
            if (icon && icon->PointerIn) return {icon, {homeId, charId}};
        }
    }
    return {};
}

void Panel_Team::Release_Update() {
    if (!Input::ButtonReleased(kPointerButton) || teamSetting) return;
    if (id_touch == Vector2Int(-1, -1) || !rect_touch) return TouchUpEnd();
    const int teamIndex = SlotUnderPointer();
    Log::Error("teamIndex: {}", teamIndex);
    if (teamIndex < 0) return TouchUpEnd();
    teamSetting = true;
    // Whatever the answer, TouchUpEnd reads the team again from the player data, so the icon lands
    // where that data puts it.
    dataPlayer->Net_CharUse_Set(teamIndex, id_touch.y, {this, [this](bool) {
                                                            teamSetting = false;
                                                            TouchUpEnd();
                                                            SoundManager::Instance().PlayUI(&Owner(), kChanceSound,
                                                                                            false);
                                                        }});
}

// Climbs from the object under the pointer through its parents, so a hit on anything inside a slot
// counts as that slot; -1 when no slot is met.
int Panel_Team::SlotUnderPointer() const {
    const Ref<Object> hit = EventSystem::Current().Raycast(Input::PointerPosition());
    for (const Object* at = hit.Get(); at; at = at->Parent().Get()) {
        for (const TeamInfo& slot : list_team) {
            if (slot.rect && &slot.rect->Owner() == at) return slot.index;
        }
    }
    return -1;
}

void Panel_Team::Arrows_Update() {
    const float at = rect_dragMove->anchoredPosition.y;
    const Vector2 dis = drag_homeList->Dis();
    // Dis holds the two ends of the list's travel. With ends 0 and 640, a position of 100 shows
    // both arrows and a position of 3 only the lower one.
    obj_dragUp->SetActive(at - dis.x > kMoreContent);
    obj_dragDown->SetActive(dis.y - at > kMoreContent);
}

void Panel_Team::Drag_Update() {
    if (std::abs(drag_homeList->GetSpeed()) >= kScrollSpeed) return TouchUpEnd();
    const Vector2 pointer = Input::PointerPosition();
    if (touchStep == 0) {
        // Upright movement is left to the list: from x = 100 the icon stays put at 115 and lifts
        // at 116.
        if (std::abs(pointer.x - touchStart.x) <= kLiftDistance) return;
        Object& icon = rect_touch->Owner();
        icon.SetParent(&rect_UpBack->Owner());
        icon.SetLocalRotation(Quaternion(1, 0, 0, 0));
        icon.SetLocalScale(kLiftScale);
        rect_touch->SetAnchor(kCentre);
        Image& image = icon.Get<Image>();
        // The icon travels under the pointer, and its own image would otherwise catch the ray that
        // SlotUnderPointer casts at the slot.
        image.raycastTarget = false;
        image.SetEnabled(false);
        // The list must not scroll along with the drag; TouchUpEnd opens it again.
        drag_homeList->SetIsOpen(false);
        touchStep = 1;
    }
    if (const std::optional<Vector2> local = rect_UpBack->ScreenToLocal(pointer)) {
        rect_touch->anchoredPosition = *local;
    }
}

void Panel_Team::TouchUpEnd() {
    touchStep = 0;
    touchStart = Vector2(0);
    if (rect_touch) rect_touch->Owner().Get<Image>().SetEnabled(true);
    rect_touch = {};
    id_touch = {-1, -1};
    drag_homeList->SetIsOpen(true);
    // The team is read first, because HomeReset places each icon by the slots filled here.
    TeamReset();
    HomeReset();
}
