/*
 * Builds the team editor's list, one card per family with one icon per owned character, and keeps
 * each icon either on its card or in a team slot. Cards and icons are made once, kept in dic_home
 * and moved between parents rather than rebuilt. TeamReset copies the team into list_team,
 * HomeOpenSet adds what is newly owned, and HomeReset then places every icon to match. Init has to
 * come before PanelShow, and the touch handling works on the same maps and slots.
 */
#include "UI/Menu/Chart/Panel_Team.h"

#include "Data/Address/Data_Address.h"
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_LayoutDrag.h"
#include "UI/Framework/UI_PointerIn.h"
#include "UI/Framework/UI_Scaler.h"
#include "UI/Menu/Chart/PanelChild_TeamInfo.h"
#include "UI/Sound/SoundManager.h"

using namespace TAVO_Data;

namespace {

constexpr float kCardHeight = 320;
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr const char* kOpenSound = "audio_ui_panelOpen";

// Drawing and pointer hits are switched together, so an icon whose own image is hidden does not
// block what lies behind it.
void ShowOwnImage(UI_PointerIn& icon, bool shown) {
    Image& image = icon.Owner().Get<Image>();
    image.SetEnabled(shown);
    image.raycastTarget = shown;
}

// Sizes the picture inside the icon, not the icon's own rectangle.
void SizeIcon(UI_PointerIn& icon, Vector2Int size) {
    icon.Owner().Get<WidgetRect>("Icon").SetSize(Vector2(size));
}

}  // namespace

void Panel_Team::Describe(Schema<Panel_Team>& schema) {
    schema.Include<UI_Panel>();
    schema.Field("listCharV2", &Panel_Team::listCharV2);
    schema.Field("teamCharV2", &Panel_Team::teamCharV2);
    schema.Handler("Btn_TeamInfo", &Panel_Team::Btn_TeamInfo);
    schema.Handler("Btn_Close", &Panel_Team::Btn_Close);
}

void Panel_Team::Init(Ref<Object> tf_parent) {
    UI_Panel::Init(tf_parent);
    dataPlayer = &Data_Player::Instance();
    Object& show = *Show();
    rect_UpBack = &show.Get<WidgetRect>("UpBack");
    panelChildTeamInfo = GetComponent<PanelChild_TeamInfo>();
    if (panelChildTeamInfo) panelChildTeamInfo->Init();
    for (int i = 0; i < kTeamSlots; ++i) {
        list_team[i] = {i, &show.Get<WidgetRect>("Back/Team/List/Char" + std::to_string(i)), -1};
    }
    Object& list = show.At("Back/HomeList");
    // This card is the pattern that CardFor copies, so it stays hidden itself.
    obj_homeOne = &list.At("Move/Home");
    obj_homeOne->SetActive(false);
    drag_homeList = &list.Get<UI_LayoutDrag>();
    rect_dragMove = &list.Get<WidgetRect>("Move");
    obj_dragUp = &list.At("MoveShow/Up");
    obj_dragDown = &list.At("MoveShow/Down");
    isInit = true;
}

void Panel_Team::PanelShow() {
    // A finger that was still on an icon when the editor closed is gone by now, and a hidden icon is never told that
    // a pointer left it.
    if (rect_touch && !teamSetting) TouchUpEnd();
    for (auto& [homeId, card] : dic_home) {
        for (auto& [charId, icon] : card.child) {
            if (icon) icon->PointerIn = false;
        }
    }
    // The order matters: HomeReset needs both the current team and an icon for every owned
    // character, including those gained since the last opening.
    TeamReset();
    HomeOpenSet();
    HomeReset();
    PanelOpen(false);
}

void Panel_Team::TeamReset() {
    // The array holds three ids, so kTeamSlots must not exceed 3.
    const std::array<int, 3>& team = dataPlayer->Char_GetUse();
    for (int i = 0; i < kTeamSlots; ++i) list_team[i].charId = team[i];
}

// With a team of 7, 4 and 9, character 4 gives slot 1 and character 5 gives -1, which HomeReset
// takes as "stays in the list".
int Panel_Team::SlotOf(int charId) const {
    for (const TeamInfo& slot : list_team) {
        if (slot.charId == charId) return slot.index;
    }
    return -1;
}

// Searches every family, since the caller knows only the character; empty when that character has
// no icon yet.
Ref<UI_PointerIn> Panel_Team::IconOf(int charId) const {
    for (const auto& [homeId, card] : dic_home) {
        if (const Ref<UI_PointerIn>* icon = card.child.Find(charId)) return *icon;
    }
    return {};
}

void Panel_Team::HomeOpenSet() {
    const std::vector<int> owned = dataPlayer->Char_AllHave();
    for (const int charId : owned) {
        // The reference is fetched anew for each character and not held across the next CardFor,
        // which may add to dic_home.
        HomePreInfo& card = CardFor(Data_Asset::Instance().GetCharById(charId).homeId);
        if (!card.child.contains(charId)) IconAdd(card, charId);
    }
    // The list is told the number of cards, not of characters: five characters from two families
    // make two cards.
    if (!owned.empty()) drag_homeList->Init(static_cast<int>(dic_home.size()), kCardHeight);
}

// Returns the family's card, making it on first need, so characters of one family share a card
// whatever order they come in.
Panel_Team::HomePreInfo& Panel_Team::CardFor(int homeId) {
    if (HomePreInfo* known = dic_home.Find(homeId)) return *known;
    const Ref<WidgetRect> rect = UI_Scaler::CreateToChildZero(obj_homeOne);
    Object& card = rect->Owner();
    card.SetActive(true);
    // This child is the pattern for the card's icons; IconAdd copies it and switches the copy on.
    card.At("CharList/Char").SetActive(false);
    const CharHomeInfo home = Data_Asset::Instance().GetCharHomeById(homeId);
    card.Get<Label>("Title/Text").SetText(Data_Lang::Instance().GetLangOne(home.name));
    HomePreInfo& stored = dic_home[homeId];
    stored.homeId = homeId;
    stored.rect = rect;
    stored.btnInfo = &card.At("Btn_Info");
    return stored;
}

void Panel_Team::IconAdd(HomePreInfo& card, int charId) {
    const Ref<WidgetRect> rect = UI_Scaler::CreateToChildZero(&card.rect->Owner().At("CharList/Char"));
    Object& icon = rect->Owner();
    icon.SetActive(true);
    const Ref<Image> picture = &icon.Get<Image>("Icon");
    // The picture stays off until its sprite arrives, so no blank or pattern image shows
    // meanwhile.
    picture->SetEnabled(false);
    Data_Address::CreateSprite(Data_Asset::Instance().GetCharById(charId).show,
                               {this, [picture](std::string, std::shared_ptr<Sprite> sprite) {
                                    // The icon may be gone by the time the sprite comes, and a
                                    // load that brings no sprite leaves the picture off.
                                    if (!sprite || !picture) return;
                                    picture->SetSprite(sprite);
                                    picture->SetEnabled(true);
                                }});
    card.child[charId] = &icon.Get<UI_PointerIn>();
}

// Places every icon by the slots in list_team and marks a card as all ready when none of its icons
// stays in the list. For a family with characters 4 and 9 and only 4 in the team, 4 goes to its
// slot, 9 to the list, and the mark is off.
void Panel_Team::HomeReset() {
    for (auto& [homeId, card] : dic_home) {
        bool allReady = true;
        for (auto& [charId, icon] : card.child) {
            if (!icon) continue;
            const int slot = SlotOf(charId);
            if (slot < 0) {
                IconToList(card, *icon);
                allReady = false;
            } else {
                IconToSlot(*icon, list_team[slot]);
            }
        }
        card.rect->Owner().At("AllReady").SetActive(allReady);
    }
}

void Panel_Team::IconToList(HomePreInfo& card, UI_PointerIn& icon) {
    Object& list = card.rect->Owner().At("CharList");
    Object& object = icon.Owner();
    // An icon already on its card keeps its place; one coming from a slot or a drag also needs its
    // rotation and scale undone.
    if (object.Parent().Get() != &list) {
        object.SetParent(&list);
        object.SetLocalRotation(Quaternion(1, 0, 0, 0));
        object.SetLocalScale(1);
        // Back in its place among the card's icons, which the card's layout keeps in the order they came.
        for (auto& [charId, other] : card.child) {
            // Moving each one to the end in turn restores the map's order. If 6 returns to a card
            // kept as 4, 6, 9, the children go from 4, 9, 6 through 9, 6, 4 and 9, 4, 6 to 4, 6,
            // 9.
            if (other && other->Owner().Parent().Get() == &list) other->Owner().MoveToLastSibling();
        }
    }
    SizeIcon(icon, listCharV2);
    // Also makes the icon hittable again after Drag_Update or a slot turned that off.
    ShowOwnImage(icon, true);
}

void Panel_Team::IconToSlot(UI_PointerIn& icon, const TeamInfo& slot) {
    Object& show = slot.rect->Owner().At("Show");
    Object& object = icon.Owner();
    if (object.Parent().Get() != &show) {
        object.SetParent(&show);
        object.ResetLocalPose();
        WidgetRect& rect = object.Get<WidgetRect>();
        // With the anchor at the centre, an offset of 0 puts the icon in the middle of the slot,
        // wherever the drag left it.
        rect.SetAnchor(kCentre);
        rect.anchoredPosition = Vector2(0);
    }
    SizeIcon(icon, teamCharV2);
    ShowOwnImage(icon, false);
}

// One handler serves the buttons of all cards, so the family is found by comparing the selected
// control with each card's btnInfo. A control that belongs to no card does nothing.
void Panel_Team::Btn_TeamInfo() {
    const Ref<Object> pressed = EventSystem::Current().SelectedControl();
    if (!pressed) return;
    for (const auto& [homeId, card] : dic_home) {
        if (card.btnInfo != pressed) continue;
        if (panelChildTeamInfo) panelChildTeamInfo->PanelChild_Open(homeId);
        SoundManager::Instance().PlayUI(&Owner(), kOpenSound, false);
        return;
    }
}
