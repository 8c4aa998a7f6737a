#pragma once

#include "Data/Tables/DataEnums.h"
#include "Engine/Core/Math.h"

#include <array>
#include <memory>
#include <vector>

struct Sprite;
template <class T>
class Schema;

namespace TAVO_Data {

/// The interface settings: text colours, star and coin pictures, the weapon kinds' colours and kill marks, the maps.
class Data_UI {
public:
    struct UIWeaponInfo {
        WeaponType type = WeaponType::pistol;
        Color backColor;
        std::shared_ptr<Sprite> killSpr;
        static void Describe(Schema<UIWeaponInfo>& schema);
    };
    struct MapInfo {
        std::shared_ptr<Sprite> spr;
        int size = 0;
        static void Describe(Schema<MapInfo>& schema);
    };

    static void Describe(Schema<Data_UI>& schema);
    /// Loaded from "Data/Data_UI" on first use.
    static Data_UI& Instance();

    /// The kind's colour; a translucent grey for a kind without an entry.
    Color GetUIWeaponBackColor(WeaponType type) const;
    /// The kind's kill mark; none for a kind without an entry.
    std::shared_ptr<Sprite> GetUIWeaponKillSpr(WeaponType type) const;

    Color ui_red;
    Color ui_redHalf;
    Color ui_green;
    Color ui_blue;
    Color ui_blueHalf;
    Color ui_yellow;
    std::array<std::shared_ptr<Sprite>, 4> spr_homeStar;
    std::shared_ptr<Sprite> spr_coin;
    std::vector<UIWeaponInfo> list_uiWeapon;
    std::shared_ptr<Sprite> spr_poisonKill;
    std::shared_ptr<Sprite> spr_bombKill;
    std::vector<MapInfo> list_map{2};
};

}  // namespace TAVO_Data
