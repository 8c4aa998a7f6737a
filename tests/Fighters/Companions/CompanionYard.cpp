/*
 * Launches the game on a yard and gives tests short ways to place fighters, drop items and list
 * what lies there. LaunchYard must run first, since it finds the level manager that the other
 * helpers, except Picture, work through.
 */
#include "Fighters/Companions/CompanionYard.h"

#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_LevelItem.h"

#include <cstdlib>

void CompanionYard::LaunchYard(bool keyboard, bool hud) {
    // Set before the launch, so the game starts with it.
    options.game.keyboard = keyboard;
    Launch("companions/Yard");
    // The tables load over several steps, and fighters and items are made from them.
    ASSERT_TRUE(StepUntil([] { return TAVO_Data::Data_Asset::Instance().isInit; }));
    level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
    ASSERT_TRUE(level);
    if (hud) {
        Template::Load("UI/Hud/UI_Level")->Instantiate();
        Step();
        ASSERT_TRUE(level->UILevel());
    }
}

Ref<G_CharacterState> CompanionYard::Place(NetIdentity identity, Vector3 position, int charId, int homeLevel) {
    const char* address = identity == NetIdentity::owner ? "Fighter/Player" : "Fighter/AI";
    const Ref<Object> object = Template::Load(address)->Instantiate(position, Quaternion());
    const Ref<G_CharacterState> fighter = object->GetComponent<G_CharacterState>();
    if (identity == NetIdentity::owner) {
        // The level learns its local player before PlayerInit runs, so anything that asks during
        // the initialisation already finds it.
        level->MainPlayer = object;
        level->MainPlayerState = fighter;
    }
    fighter->PlayerInit(nextId++, identity, TAVO_Data::PlayerInfo{"Tester", position, charId, homeLevel});
    // The fighter is tested first because the reference may become empty while steps pass.
    const bool ready = StepUntil([&] { return fighter && fighter->mModel->modelIsInit && fighter->mPack->IsInit; });
    // An expectation and not an assertion, because a fatal one can't be used in a function that
    // returns a value.
    EXPECT_TRUE(ready) << "the fighter's model and inventory are ready";
    return fighter;
}

Ref<B_Item> CompanionYard::Drop(TAVO_Data::ItemType type, int itemId, int num, Vector3 position) {
    return level->Item()->DropSceneItem(type, itemId, position, num);
}

std::vector<Ref<B_Item>> CompanionYard::Lying(int itemId) const {
    std::vector<Ref<B_Item>> found;
    for (const Ref<B_Item>& item : level->Item()->GetLevelItemLandAll()) {
        if (item->ItemId() == itemId) found.push_back(item);
    }
    return found;
}

void CompanionYard::AsBattle() {
    level->scene = G_LevelMgr::SceneType::game;
}

void CompanionYard::Picture(const std::string& name) {
    // Without the variable this does nothing, so tests may call it freely.
    if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
}
