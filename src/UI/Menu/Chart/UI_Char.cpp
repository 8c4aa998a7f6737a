/*
 * Sets up the character chart and answers its buttons. Init finds the widgets, builds a pager card
 * for each family and fills in the first details; isInit, set last, keeps OnFrame and OnOpen from
 * touching parts that are not there yet. From then on the pager drives which family is shown,
 * while the buttons switch the view, choose the lobby's character or go back to the hub.
 */
#include "UI/Menu/Chart/UI_Char.h"

#include "Data/Address/Data_Address.h"
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetMaterial.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_LayoutDragNum.h"
#include "UI/Framework/UI_Scaler.h"
#include "UI/Menu/UI_Selection.h"
#include "UI/Sound/SoundManager.h"

using namespace TAVO_Data;

namespace {

// Serves both the cards' positions and the pager's Init, which have to agree on the step from card
// to card.
constexpr float kCardSpacing = 200;
constexpr float kPagerSpeed = 1;
constexpr const char* kChanceSound = "audio_ui_teamChance";

}  // namespace

void UI_Char::Describe(Schema<UI_Char>& schema) {
    schema.Include<UI_Module>();
    schema.Field("mat_charNo", &UI_Char::mat_charNo);
    schema.Handler("Btn_ShowChance", &UI_Char::Btn_ShowChance);
    schema.Handler("Btn_CharShow", &UI_Char::Btn_CharShow);
    schema.Handler("Btn_Back", &UI_Char::Btn_Back);
}

// The order matters: SetShowChance and HomeShow_Reset write to widgets that FindParts looks up.
// The details start with family id 0; if the first card has another id, the first Pager_Update
// switches to it.
void UI_Char::Init() {
    if (const Ref<UI_Selection> hub = Scene::FindComponent<UI_Selection>()) selection = hub;
    FindParts();
    BuildCards();
    SetShowChance(ShowType::home);
    HomeShow_Reset(0);
    isInit = true;
}

// The fill at start-up is Init's own, so an opening before it does nothing.
void UI_Char::OnOpen() {
    if (isInit) HomeShow_Reset(homeId);
}

void UI_Char::FindParts() {
    Object& show = *Show();
    for (int i = 0; i < kMemberMax; ++i) {
        list_charShow[i] = &show.Get<Image>("Back/CharList/Char" + std::to_string(i));
    }
    txt_homeName = &show.Get<Label>("Back/Name/Text");
    img_homeStar = &show.Get<Image>("Back/HomeStar");
    tf_homeShow = &show.At("Back/HomeShow");
    tf_charShow = &show.At("Back/CharShow");
    list_homeChar = AnchorsUnder(*tf_homeShow);
    list_charChar = AnchorsUnder(*tf_charShow);
    obj_showChanceHome = &show.At("Btn_ShowChance/Home");
    obj_showChanceChar = &show.At("Btn_ShowChance/Char");
}

// Both views must hold the same children, CharList/Char0 to Char4, since a picture glides between
// anchors of equal index.
UI_Char::Anchors UI_Char::AnchorsUnder(Object& view) {
    Anchors anchors;
    for (int i = 0; i < kMemberMax; ++i) anchors[i] = &view.Get<WidgetRect>("CharList/Char" + std::to_string(i));
    return anchors;
}

// Cards are keyed by their place in the table, which is the number the pager reports; the family's
// id is kept inside the card and may differ from it.
void UI_Char::BuildCards() {
    Object& list = Show()->At("Back/HomeList");
    drag_homeList = &list.Get<UI_LayoutDragNum>("Mask");
    rect_homeShow = &list.Get<WidgetRect>("Home");
    img_homeShow = &list.Get<Image>("Home/Image");
    obj_homeOne = &list.At("Mask/Move/Home");
    obj_homeOne->SetActive(false);
    // Clears the cards of an earlier call, so that building again does not leave two sets in the
    // list.
    for (auto& [index, card] : dic_homeList) {
        if (card.rect) card.rect->Owner().Destroy();
    }
    dic_homeList.clear();
    const std::vector<CharHomeInfo>& homes = Data_Asset::Instance().GetCharHomeAll();
    for (int i = 0; i < static_cast<int>(homes.size()); ++i) {
        const Ref<WidgetRect> card = UI_Scaler::CreateToChildZero(obj_homeOne);
        // Cards run downwards from the template's place: card 0 at 0, card 1 at -200, card 3 at
        // -600.
        card->anchoredPosition = Vector2(0, -kCardSpacing * static_cast<float>(i));
        card->Owner().SetActive(true);
        const Ref<Image> icon = &card->Owner().Get<Image>("Image");
        // The sprite may arrive later, so the callback tests both it and the icon before use.
        Data_Address::CreateSprite(homes[i].icon, {this, [icon](std::string, std::shared_ptr<Sprite> sprite) {
                                                       if (sprite && icon) icon->SetSprite(sprite);
                                                   }});
        dic_homeList[i] = {homes[i].id, card};
    }
    drag_homeList->Init(static_cast<int>(homes.size()), kCardSpacing, kPagerSpeed);
}

void UI_Char::SetShowChance(ShowType type) {
    // showType starts as ShowType::no, so Init's call for the home view gets past this test and
    // sets up the visibility of both views.
    if (type == showType) return;
    showType = type;
    const bool home = type == ShowType::home;
    obj_showChanceHome->SetActive(home);
    obj_showChanceChar->SetActive(!home);
    tf_homeShow->SetActive(home);
    tf_charShow->SetActive(!home);
    SoundManager::Instance().PlayUI(&Owner(), kChanceSound, false);
}

void UI_Char::Btn_ShowChance() {
    SetShowChance(showType != ShowType::home ? ShowType::home : ShowType::chart);
}

// The profile decides first: if CharShow_Chance refuses, the buttons stay as they were. Otherwise
// the pressed button goes off and those of the other owned members come on. With members 4 and 6
// owned and 6 pressed, 6 gets the mark and 4 its button; a member not owned shows neither.
void UI_Char::Btn_CharShow() {
    const Ref<Object> pressed = EventSystem::Current().SelectedControl();
    const CharBtnInfo* info = pressed ? dic_charBtnShow.Find(pressed) : nullptr;
    if (!info) return;
    if (!Data_Player::Instance().CharShow_Chance(info->charId)) return;
    for (const auto& [button, other] : dic_charBtnShow) {
        if (button) ShowButton(*button, other.isHave, button != pressed && other.isHave);
    }
}

void UI_Char::Btn_Back() {
    // Init keeps the hub if it found one; otherwise it is fetched at the first press and kept.
    if (!selection) selection = &UI_Selection::Instance();
    selection->Moudle_Show(UI_Selection::Module::main);
}
