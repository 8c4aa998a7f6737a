#pragma once

// The disc that marks a lying item on the ground: the item's picture, a coloured back, an effect, and the pick-up
// sphere on layer 14 that fighters look for. Made from the template "Item/item_tray", which must hold "Size" (with an
// Animation holding the clips "Scene_Item" and "Scene_Item_Get"; under it "Item", "Star1", "Star2"), "Back" (a
// renderer) and "Effect" (a ParticleSystem), and a collider on its own object.
//
// A hidden tray costs nothing to draw; a shown one plays its idle clip.
//
// Content fields: "isShow"; "armorBack", the backs of armour from the lightest level up; "bloodBack", the back of
// healing items; "weaponBack", a list of {"type", "color"}, the back of each weapon kind and of its rounds; and
// "bombBack", the back of throwables. A kind without a back of its own lies on its interface colour.

#include "Data/Tables/DataEnums.h"
#include "Engine/Core/Component.h"

#include <memory>
#include <optional>
#include <vector>

class Animation;
class B_Item;
class MeshRenderer;
class ParticleSystem;
class Texture;
template <class T>
class Schema;

class G_Item_Tray : public Component {
public:
    /// One weapon kind's back.
    struct KindBack {
        TAVO_Data::WeaponType type = TAVO_Data::WeaponType::pistol;
        Color color;
        static void Describe(Schema<KindBack>& schema);
    };

    static void Describe(Schema<G_Item_Tray>& schema);

    /// "Size" takes the local scale (size, size, 1).
    void Init(float size);
    /// The item's picture on "Item"; "Star1" shows for star 1 only, "Star2" for star 2 only.
    void SetIcon(std::shared_ptr<Texture> texture, int star);
    /// The back's "_Color" and the effect's start colour, always opaque.
    void SetBackColor(Color color);
    /// The back of armour of `level` (0 the lightest; past the list, the heaviest); nothing without "armorBack".
    void SetArmorBack(int level);
    /// The back of a healing item; nothing without "bloodBack".
    void SetBloodBack();
    /// The back of a weapon of `type` or of its rounds; the kind's interface colour where "weaponBack" has none.
    void SetWeaponBack(TAVO_Data::WeaponType type);
    /// The back of a throwable; the knife's back without "bombBack".
    void SetBombBack();
    /// Unless `isInit` forces it, nothing happens when `show` is what is shown already.
    void SetModeShow(bool show, bool isInit);
    /// Starts the idle clip at a random point and places the tray at `position`.
    void ToActive(Vector3 position);
    /// Once only: with `showAni` the pick-up clip plays and the tray removes itself 1 s later; without, at once.
    void ToHand(bool showAni);

    Ref<B_Item> Item() const { return item; }
    void SetItem(Ref<B_Item> value) { item = value; }

    Ref<B_Item> item;
    bool isShow = true;
    bool isToHand = false;

private:
    void OnCreate() override;
    void FindParts();
    Routine GetDelay();

    Ref<Object> tf_size;
    Ref<Animation> ani_size;
    Ref<Object> obj_item;
    Ref<Object> obj_back;
    Ref<Object> obj_effect;
    Ref<Object> obj_star1;
    Ref<Object> obj_star2;
    Ref<MeshRenderer> ren_back;
    Ref<MeshRenderer> ren_item;
    Ref<ParticleSystem> ps_effect;
    bool partsFound_ = false;
    std::vector<Color> armorBack_;
    std::optional<Color> bloodBack_;
    std::vector<KindBack> weaponBack_;
    std::optional<Color> bombBack_;
};
