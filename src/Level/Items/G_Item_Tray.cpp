/*
 * Draws a lying item's marker and plays its end. B_Item makes the tray and calls Init, the item
 * kind picks a back, which ends in SetBackColor, and SetIcon follows once the texture has loaded.
 * ToActive then places the tray, and ToHand removes it. The methods share the part references that
 * FindParts looks up, and call it before using them, so they don't depend on OnCreate having run.
 * A part that the template lacks is skipped.
 */
#include "Level/Items/G_Item_Tray.h"

#include "Data/Settings/Data_UI.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/Schema.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Texture.h"
#include "Level/Items/B_Item.h"

#include <algorithm>

namespace {

constexpr std::string_view kIdleClip = "Scene_Item";
constexpr std::string_view kPickClip = "Scene_Item_Get";
// Not read from the clip: a longer pick-up clip would be cut off by the tray's removal.
constexpr float kPickSeconds = 1;

}  // namespace

void G_Item_Tray::KindBack::Describe(Schema<KindBack>& schema) {
    schema.Field("type", &KindBack::type);
    schema.Field("color", &KindBack::color);
}

void G_Item_Tray::Describe(Schema<G_Item_Tray>& schema) {
    schema.Field("isShow", &G_Item_Tray::isShow);
    schema.Field("armorBack", &G_Item_Tray::armorBack_);
    schema.Field("bloodBack", &G_Item_Tray::bloodBack_);
    schema.Field("weaponBack", &G_Item_Tray::weaponBack_);
    schema.Field("bombBack", &G_Item_Tray::bombBack_);
}

void G_Item_Tray::OnCreate() {
    FindParts();
    // The picture stays off until SetIcon brings a texture.
    if (obj_item) obj_item->SetActive(false);
    // Forced, because with isShow already false the call would return early and leave the
    // renderers as the template has them.
    SetModeShow(false, true);
}

void G_Item_Tray::FindParts() {
    if (partsFound_) return;
    // Set before the search, so a part that is missing now is not looked for again.
    partsFound_ = true;
    tf_size = Owner().Find("Size");
    if (tf_size) {
        ani_size = tf_size->GetComponent<Animation>();
        obj_item = tf_size->Find("Item");
        obj_star1 = tf_size->Find("Star1");
        obj_star2 = tf_size->Find("Star2");
    }
    obj_back = Owner().Find("Back");
    obj_effect = Owner().Find("Effect");
    if (obj_back) ren_back = obj_back->GetComponent<MeshRenderer>();
    if (obj_item) ren_item = obj_item->GetComponent<MeshRenderer>();
    if (obj_effect) ps_effect = obj_effect->GetComponent<ParticleSystem>();
}

void G_Item_Tray::Init(float size) {
    FindParts();
    // A row without a size still shows its picture.
    if (size <= 0) size = 1;
    if (tf_size) tf_size->SetLocalScale(Vector3(size, size, 1));
}

void G_Item_Tray::SetIcon(std::shared_ptr<Texture> texture, int star) {
    FindParts();
    if (obj_item) {
        obj_item->SetActive(true);
        if (ren_item) ren_item->GetMaterial().SetTexture("_MainTex", std::move(texture));
    }
    // A star of 0, which is what items other than weapons pass, hides both marks.
    if (obj_star1) obj_star1->SetActive(star == 1);
    if (obj_star2) obj_star2->SetActive(star == 2);
}

void G_Item_Tray::SetBackColor(Color color) {
    FindParts();
    const Color opaque = color.WithAlpha(1);
    if (ren_back) ren_back->GetMaterial().SetColor("_Color", opaque);
    if (ps_effect) ps_effect->SetStartColor(opaque);
}

void G_Item_Tray::SetArmorBack(int level) {
    if (armorBack_.empty()) return;
    // With three colours, level -1 takes the first and level 5 the third. The empty list has
    // returned above, since it would make the upper bound -1.
    SetBackColor(armorBack_[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(armorBack_.size()) - 1))]);
}

void G_Item_Tray::SetBloodBack() {
    if (bloodBack_) SetBackColor(*bloodBack_);
}

void G_Item_Tray::SetWeaponBack(TAVO_Data::WeaponType type) {
    // The first entry of a kind wins if the list holds several.
    const auto own = std::find_if(weaponBack_.begin(), weaponBack_.end(),
                                  [type](const KindBack& back) { return back.type == type; });
    SetBackColor(own != weaponBack_.end() ? own->color : TAVO_Data::Data_UI::Instance().GetUIWeaponBackColor(type));
}

void G_Item_Tray::SetBombBack() {
    if (bombBack_) {
        SetBackColor(*bombBack_);
    } else {
        // Goes through the weapon list, so a knife entry there is used before the interface
        // colour.
        SetWeaponBack(TAVO_Data::WeaponType::knife);
    }
}

void G_Item_Tray::SetModeShow(bool show, bool isInit) {
    // Spares the effect a restart when nothing changes.
    if (!isInit && show == isShow) return;
    FindParts();
    isShow = show;
    if (ren_back) ren_back->SetEnabled(show);
    if (ren_item) ren_item->SetEnabled(show);
    // Takes the picture, the stars and the animation with it; "Back" and "Effect" lie outside
    // "Size" and are switched on their own.
    if (tf_size) tf_size->SetActive(show);
    if (ps_effect) {
        if (show) {
            ps_effect->Play();
        } else {
            ps_effect->Stop();
        }
    }
}

// The idle clip's start depends only on the level id: id 7 seeds with 8, id -1 with 0, and a tray
// without an item with 1.
void G_Item_Tray::ToActive(Vector3 position) {
    FindParts();
    // The bob's phase differs from tray to tray; it is only seen, so it draws nothing from the battle's random source.
    if (ani_size) ani_size->Play(kIdleClip, RandomSource(static_cast<uint64_t>(item ? item->levelId : 0) + 1).Value());
    Owner().SetPosition(position);
}

void G_Item_Tray::ToHand(bool showAni) {
    // Also shields a running pick-up: when B_Item::TrayDestory calls ToHand(false) after
    // ToHand(true), the clip still plays out and GetDelay removes the tray.
    if (isToHand) return;
    isToHand = true;
    FindParts();
    if (!showAni || !ani_size) {
        Owner().Destroy();
        return;
    }
    // A tray hidden by its map area is shown again, or the clip would play unseen.
    SetModeShow(true, false);
    ani_size->Play(kPickClip);
    // Keeps the tray from being found for another pick-up while the clip runs.
    if (Ref<Collider> collider = GetComponent<Collider>()) collider->SetEnabled(false);
    if (obj_back) obj_back->SetActive(false);
    if (obj_effect) obj_effect->SetActive(false);
    Owner().SetActive(true);
    RestartRoutine("GetDelay", GetDelay());
}

// Ends the tray after a fixed time; only the path with a clip gets here, the other destroys the
// tray at once.
Routine G_Item_Tray::GetDelay() {
    co_await Seconds(kPickSeconds);
    Owner().Destroy();
}
