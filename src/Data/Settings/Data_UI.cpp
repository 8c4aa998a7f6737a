/*
 * Reads the interface settings by field name and looks up a weapon kind's colour and kill mark in
 * list_uiWeapon. Instance loads the asset once through SettingsAsset, and both lookups scan the
 * list from the front on each call.
 */
#include "Data/Settings/Data_UI.h"

#include "Data/Settings/SettingsAsset.h"
#include "Engine/Render/Texture.h"

namespace TAVO_Data {
namespace {

// Alpha 140 of 255, about 55 percent opaque.
constexpr Color kNoKindColor = Color::FromBytes(40, 40, 40, 140);

}  // namespace

void Data_UI::UIWeaponInfo::Describe(Schema<UIWeaponInfo>& s) {
    s.Field("type", &UIWeaponInfo::type);
    s.Field("backColor", &UIWeaponInfo::backColor);
    s.Field("killSpr", &UIWeaponInfo::killSpr);
}

void Data_UI::MapInfo::Describe(Schema<MapInfo>& s) {
    s.Field("spr", &MapInfo::spr);
    s.Field("size", &MapInfo::size);
}

void Data_UI::Describe(Schema<Data_UI>& s) {
    s.Field("ui_red", &Data_UI::ui_red);
    s.Field("ui_redHalf", &Data_UI::ui_redHalf);
    s.Field("ui_green", &Data_UI::ui_green);
    s.Field("ui_blue", &Data_UI::ui_blue);
    s.Field("ui_blueHalf", &Data_UI::ui_blueHalf);
    s.Field("ui_yellow", &Data_UI::ui_yellow);
    s.Field("spr_homeStar", &Data_UI::spr_homeStar);
    s.Field("spr_coin", &Data_UI::spr_coin);
    s.Field("list_uiWeapon", &Data_UI::list_uiWeapon);
    s.Field("spr_poisonKill", &Data_UI::spr_poisonKill);
    s.Field("spr_bombKill", &Data_UI::spr_bombKill);
    s.Field("list_map", &Data_UI::list_map);
}

Data_UI& Data_UI::Instance() {
    return *Runtime::Service<SettingsAsset<Data_UI>>().Get("Data/Data_UI");
}

// The first entry of a kind wins; a duplicate further down has no effect. With an empty list each
// kind gets kNoKindColor.
Color Data_UI::GetUIWeaponBackColor(WeaponType type) const {
    for (const UIWeaponInfo& entry : list_uiWeapon) {
        if (entry.type == type) return entry.backColor;
    }
    return kNoKindColor;
}

// Null doesn't prove that the entry is missing, since an entry whose killSpr is unset gives null
// too.
std::shared_ptr<Sprite> Data_UI::GetUIWeaponKillSpr(WeaponType type) const {
    for (const UIWeaponInfo& entry : list_uiWeapon) {
        if (entry.type == type) return entry.killSpr;
    }
    return nullptr;
}

}  // namespace TAVO_Data
