/*
 * Builds a small scene with the game's components and tables and places fighters in it for tests
 * of the bots' senses. The constructor prepares the scene; the placing methods then instantiate a
 * template and initialise its state, without waiting for the model or inventory. Tests that need
 * those call WaitReady, as Arm does before it touches the pack.
 */
#include "PerceptionYard.h"

#include "App/Components.h"
#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"

namespace {

Ref<G_CharacterState> Init(const Ref<Object>& fighter, NetIdentity identity, int netId, Vector3 position, int charId) {
    const Ref<G_CharacterState> state = fighter->GetComponent<G_CharacterState>();
    state->PlayerInit(netId, identity, TAVO_Data::PlayerInfo{"Tester", position, charId, 0});
    return state;
}

// StillBrain gives this id to each fighter it makes, so two of them in one test share it.
constexpr int kStillNetId = 99;

}  // namespace

PerceptionYard::PerceptionYard(std::string_view scene) {
    // Components and tables come before the scene is loaded, and one step passes before the level
    // manager is looked up.
    components = GameComponents();
    TAVO_Data::Data_Load_Server::Init();
    Scene::Load(scene);
    Step();
    level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
}

Ref<G_CharacterState> PerceptionYard::PlaceFighter(NetIdentity identity, int netId, Vector3 position, int charId) {
    return Init(Template::Load("fighter/Fighter")->Instantiate(position, Quaternion()), identity, netId, position,
                charId);
}

Ref<G_CharacterState> PerceptionYard::PlaceBrained(NetIdentity identity, int netId, Vector3 position, int charId) {
    return Init(Template::Load("bots/Sighted")->Instantiate(position, Quaternion()), identity, netId, position, charId);
}

Ref<G_AI_CharacterCtrl> PerceptionYard::StillBrain(Vector3 position, NetIdentity identity, int charId) {
    const Ref<G_CharacterState> fighter = PlaceFighter(identity, kStillNetId, position, charId);
    const Ref<G_AI_CharacterCtrl> brain = fighter->Owner().AddComponent<G_AI_CharacterCtrl>();
    // Switched off before any step can pass, so the brain doesn't act by itself. The fields its
    // senses read are therefore filled in by hand below.
    brain->SetEnabled(false);
    brain->mState = fighter;
    brain->pAIMapDate = G_AI_MapDataMgr::Instance();
    brain->pLvMgr = level;
    brain->CheckPlayerDis = 20;
    return brain;
}

void PerceptionYard::WaitReady(const Ref<G_CharacterState>& fighter) {
    // A failed assertion leaves only this helper; the caller carries on.
    ASSERT_TRUE(StepUntil([&] { return fighter->mModel->modelIsInit && fighter->mPack->IsInit; }));
}

Ref<G_Item_Weapon> PerceptionYard::Arm(const Ref<G_CharacterState>& fighter, int weaponId) {
    WaitReady(fighter);
    const Ref<G_Item_Weapon> gun =
        level->Item()->CreateLevelItem(TAVO_Data::ItemType::weapon, -1, weaponId, 1).As<G_Item_Weapon>();
    fighter->mPack->Pick_Weapon(gun, 1);
    fighter->mPack->SetWeaponActive(1);
    // Filled last, up to the maximum in the gun's own record.
    gun->bulletNumNow = gun->weapon.bulletMax;
    return gun;
}
