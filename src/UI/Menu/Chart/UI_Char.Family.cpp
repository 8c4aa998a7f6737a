/*
 * Fills in one character family and its member slots. HomeShow_Reset writes the family's texts,
 * then hands each of the kMemberMax slots to Member_Reset or Member_Hide; Member_Reset starts a
 * picture load that answers through a callback. Two maps carry the state between them: dic_charSpr
 * tells the callback which addresses still count and whether the member is owned, and
 * dic_charBtnShow tells Btn_CharShow which character a button stands for.
 */
#include "UI/Menu/Chart/UI_Char.h"
#include "Data/Address/Data_Address.h"
#include "Data/Player/Data_Player.h"
#include "Data/Settings/Data_UI.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Menu/Chart/HomeInfoShow.h"

using namespace TAVO_Data;

namespace {

// Both texts reach the member's label as written here; GetText does not pass them through
// Data_Lang.
constexpr const char* kFromEgg = "开箱获得";
constexpr const char* kUnknownWay = "未知";

}  // namespace

// Does not store the id: homeId is the caller's to update, as Pager_Update does before its call.
void UI_Char::HomeShow_Reset(int id) {
    const CharHomeInfo home = Data_Asset::Instance().GetCharHomeById(id);
    txt_homeName->SetText(Data_Lang::Instance().GetLangOne(home.name));
    const auto& stars = Data_UI::Instance().spr_homeStar;
    // A negative grade turns into a huge unsigned number, so the one size check covers both ends.
    // A grade without a sprite leaves the former star picture in place.
    const auto grade = static_cast<size_t>(home.star);
    if (grade < stars.size() && stars[grade]) img_homeStar->SetSprite(stars[grade]);

    const int level = Data_Player::Instance().CharHome_GetHomeLevel(id);
    HomeInfoShow::Level(tf_homeShow->At("Level"), level);
    HomeInfoShow::Power(tf_homeShow->At("Power"), home, level);

    if (home.child.empty()) {
        dic_charSpr.clear();
        for (int i = 0; i < kMemberMax; ++i) Member_Hide(i);
        return;
    }
    // Emptied before the members are filled in, so a picture still loading for the former family
    // finds no entry for its address and is dropped.
    dic_charSpr.clear();
    const int members = static_cast<int>(home.child.size());
    // Runs over the slots, not the members: with 3 members, slots 0 to 2 are filled and 3 and 4
    // hidden; a sixth member would not be shown.
    for (int j = 0; j < kMemberMax; ++j) {
        if (j < members) {
            Member_Reset(j, home.child[j]);
        } else {
            Member_Hide(j);
        }
    }
}

void UI_Char::Member_Reset(int index, int charId) {
    const Data_Player& player = Data_Player::Instance();
    const CharInfo info = Data_Asset::Instance().GetCharById(charId);
    const bool isHave = player.Char_CheckHave(charId);
    // Has to come before Picture_Load, whose callback looks the address up here.
    dic_charSpr[info.show] = isHave;
    list_charShow[index]->Owner().SetActive(true);
    Picture_Load(index, info.show);

    Object& anchor = list_charChar[index]->Owner();
    anchor.SetActive(true);
    const Ref<Object> button = &anchor.At("Btn_Show");
    // The slots and their buttons are shared by all families, so this overwrites what the button
    // stood for before.
    dic_charBtnShow[button] = {charId, isHave};
    ShowButton(*button, isHave, isHave && charId != player.char_show);
    Object& get = anchor.At("Get");
    get.SetActive(!isHave);
    if (!isHave) get.Get<Label>("Text").SetText(GetText(charId));
}

void UI_Char::Picture_Load(int index, const std::string& address) {
    const Ref<Image> picture = list_charShow[index];
    Data_Address::CreateSprite(address, {this, [this, picture](std::string at, std::shared_ptr<Sprite> sprite) {
                                             // A picture of a family that is no longer shown is dropped.
                                             const bool* isHave = dic_charSpr.Find(at);
                                             if (!sprite || !picture || !isHave) return;
                                             picture->SetSprite(sprite);
                                             // No material gives an owned member its plain look.
                                             // It is set on each load, because the slot may last
                                             // have shown a member of the other kind.
                                             picture->material = *isHave ? nullptr : mat_charNo;
                                         }});
}

void UI_Char::Member_Hide(int index) {
    list_charShow[index]->Owner().SetActive(false);
    Object& anchor = list_charChar[index]->Owner();
    // Without its entry, a hidden slot's button is left alone when Btn_CharShow goes through the
    // map.
    if (const Ref<Object> button = anchor.Find("Btn_Show")) dic_charBtnShow.erase(button);
    anchor.SetActive(false);
}

void UI_Char::ShowButton(Object& button, bool isHave, bool shown) {
    button.SetActive(shown);
    // An owned member without its button is the one that the lobby shows, and says so.
    if (const Ref<Object> mark = button.Parent()->Find("Shown")) mark->SetActive(isHave && !shown);
}

// One line for each way to get the character, in table order: a task and then a box give the
// task's text, a line break and kFromEgg. An empty list gives kUnknownWay.
std::string UI_Char::GetText(int charId) {
    const CharInfo info = Data_Asset::Instance().GetCharById(charId);
    if (info.get.empty()) return kUnknownWay;
    std::string text;
    for (size_t i = 0; i < info.get.size(); ++i) {
        if (i > 0) text += "\n";
        const CharGetInfo& way = info.get[i];
        if (way.type == CharGetType::task) {
            text += Data_Player::Instance().Task_GetInfo(Data_Asset::Instance().GetTaskById(way.info));
        } else if (way.type == CharGetType::box) {
            text += kFromEgg;
        }
    }
    return text;
}
