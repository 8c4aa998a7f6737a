/*
 * Gives fighter, pack, model, skill and level manager members empty bodies or neutral results, so
 * that item code can call them without effect; only Cheak does real work.
 */
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Hits/G_LevelCheak.h"
#include "Level/Items/NetSceneItem.h"
G_CharacterState::G_CharacterState() = default;
G_CharacterState::~G_CharacterState() = default;
void G_CharacterState::OnCreate() {}
void G_CharacterState::OnFrame() {}
void G_CharacterState::OnLateFrame() {}
void G_CharacterState::SetBulletExp(int, Ref<Object>, Vector3) {}
void G_CharacterState::SetBombExp(int, Ref<Object>) {}
G_CharacterPack::~G_CharacterPack() = default;
void G_CharacterPack::OnCreate() {}
void G_CharacterPack::OnFrame() {}
void G_CharacterPack::UI_ResetWeaponBulletNum() {}
void G_CharacterPack::UI_ResetBombNum() {}
// With 0 in reserve, G_Item_Weapon::BulletUpload returns before a reload starts.
int G_CharacterPack::Bullet_GetCanUploadNum(Ref<G_Item_Bullet>) const {
    return 0;
}
// The empty result makes G_Item_Weapon::FollowMount leave the weapon where it is.
Ref<Object> G_CharacterModel::GetWeaponParent() {
    return {};
}
void G_CharHomeSkill::OnCreate() {}
void G_CharHomeSkill::OnFrame() {}
G_LevelMgr::G_LevelMgr() = default;
G_LevelMgr::~G_LevelMgr() = default;
void G_LevelMgr::OnCreate() {}
void G_LevelMgr::OnFirstFrame() {}
void G_LevelMgr::OnFrame() {}
Ref<G_LevelCheak> G_LevelMgr::Cheak() {
    // The first call adds the component and later calls find the same one.
    return Owner().GetOrAddComponent<G_LevelCheak>();
}
void G_CharacterModel::OnCreate() {}
