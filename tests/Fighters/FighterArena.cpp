/*
 * Builds the yard that fighter tests run in. The constructor loads the tables and the scene and
 * then looks up the level manager; fighters are made from a template and initialised with an
 * identity and player data, and two helpers bring a fighter or the level into the state a test
 * needs.
 */
#include "FighterArena.h"

#include "App/Components.h"
#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"

FighterArena::FighterArena() {
    components = GameComponents();
    TAVO_Data::Data_Load_Server::Init();
    Scene::Load("fighter/Arena");
    Step();
    level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
}

Ref<G_CharacterState> FighterArena::Place(NetIdentity identity, int netId, Vector3 position, int charId, int homeLevel,
                                          std::string name) {
    const Ref<Object> fighter = Template::Load("fighter/Fighter")->Instantiate(position, Quaternion());
    const Ref<G_CharacterState> state = fighter->GetComponent<G_CharacterState>();
    state->PlayerInit(netId, identity, TAVO_Data::PlayerInfo{std::move(name), position, charId, homeLevel});
    return state;
}

void FighterArena::WaitReady(const Ref<G_CharacterState>& fighter) {
    // ASSERT_TRUE returns from this helper only: after a timeout the test is marked as failed, but
    // the caller's next lines still run.
    ASSERT_TRUE(StepUntil([&] { return fighter->mModel->modelIsInit && fighter->mPack->IsInit; }));
}

void FighterArena::AsBattle() {
    level->scene = G_LevelMgr::SceneType::game;
}
