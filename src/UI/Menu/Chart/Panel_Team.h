#pragma once

// The team editor: owned characters on family cards in a drag list; the player lifts one out sideways and drops it
// on one of the three team slots, which the profile then stores. Cards and icons are only ever added, so a reopened
// editor adds what was won since. Costs a frame call while open (the pointer's press, move and release, the
// more-content arrows); a lifted icon follows the finger. The slot under a released finger is the one the
// interface's own hit test finds there, so a slot needs a hit target.

#include "Engine/Core/Math.h"
#include "Engine/Core/OrderedMap.h"
#include "UI/Framework/UI_Panel.h"

#include <array>

template <class T>
class Schema;
class PanelChild_TeamInfo;
class UI_LayoutDrag;
class UI_PointerIn;
class WidgetRect;
namespace TAVO_Data {
class Data_Player;
}

class Panel_Team : public UI_Panel {
public:
    /// One team slot.
    struct TeamInfo {
        int index = 0;
        Ref<WidgetRect> rect;  // its child "Show" holds the slot's icon
        int charId = -1;
    };
    /// One family card.
    struct HomePreInfo {
        int homeId = -1;
        Ref<WidgetRect> rect;
        Ref<Object> btnInfo;
        OrderedMap<int, Ref<UI_PointerIn>> child;  // character id to icon, in order of creation
    };
    /// The icon under the pointer, and its (family id, character id).
    struct CharPointerInfo {
        Ref<UI_PointerIn> pointer;
        Vector2Int hc{-1, -1};
    };

    static constexpr int kTeamSlots = 3;

    /// The handlers Btn_TeamInfo and Btn_Close, and those of a panel.
    static void Describe(Schema<Panel_Team>& schema);

    /// Finds the slots, the list and the top layer, and sets up the information child. Leaves the panel hidden.
    void Init(Ref<Object> tf_parent) override;
    /// Takes the team from the profile, adds cards and icons for what was gained, lays them out and opens.
    void PanelShow();
    /// A card's information button: the family's details in the child panel.
    void Btn_TeamInfo();
    /// Nothing: the panel closes through Btn_PanelClose.
    void Btn_Close() {}

    bool IsInit() const { return isInit; }
    /// 0 while idle or pressed, 1 while an icon is lifted.
    int TouchStep() const { return touchStep; }
    /// The slot that holds a character in this editor's view of the team; -1 for none.
    int SlotOf(int charId) const;
    /// The icon of an owned character; none before the editor first showed it.
    Ref<UI_PointerIn> IconOf(int charId) const;

    Vector2Int listCharV2{220, 220};
    Vector2Int teamCharV2{280, 280};

private:
    void OnFrame() override;

    // Cards and layout
    void TeamReset();
    void HomeOpenSet();
    HomePreInfo& CardFor(int homeId);
    void IconAdd(HomePreInfo& card, int charId);
    void HomeReset();
    void IconToList(HomePreInfo& card, UI_PointerIn& icon);
    void IconToSlot(UI_PointerIn& icon, const TeamInfo& slot);

    // Touch
    void Press_Update();
    void Release_Update();
    void Arrows_Update();
    void Drag_Update();
    CharPointerInfo PointerSearch() const;
    /// The slot under the pointer; -1 for none.
    int SlotUnderPointer() const;
    void TouchUpEnd();

    Ref<TAVO_Data::Data_Player> dataPlayer;
    Ref<PanelChild_TeamInfo> panelChildTeamInfo;
    Ref<WidgetRect> rect_UpBack;
    bool isInit = false;
    std::array<TeamInfo, kTeamSlots> list_team;
    OrderedMap<int, HomePreInfo> dic_home;
    Ref<Object> obj_homeOne;
    Ref<UI_LayoutDrag> drag_homeList;
    Ref<WidgetRect> rect_dragMove;
    Ref<Object> obj_dragUp;
    Ref<Object> obj_dragDown;
    int touchStep = 0;
    Vector2 touchStart;
    Ref<WidgetRect> rect_touch;
    Vector2Int id_touch{-1, -1};
    /// A drop waits for the profile's answer: the finger's next press is not taken before it.
    bool teamSetting = false;
};
