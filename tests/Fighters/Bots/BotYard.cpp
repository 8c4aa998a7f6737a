/*
 * Sets up the yard for bot tests and puts fighters and items into it. LaunchYard comes first: it
 * fills `level` and `registry`, which the other helpers and the tests rely on. Place then makes a
 * fighter and steps the game until it is ready, after which Give can fill its pack and BrainOf can
 * reach its brain. Items are made by the level's own item object, so they get their ids from it.
 */
#include "Fighters/Bots/BotYard.h"

#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Blood.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"
#include "Level/Scenery/G_PathArea.h"

#include <cstdlib>

// The assertions leave only this function when they fail; the calling test goes on unless it
// checks for a fatal failure itself.
void BotYard::LaunchYard() {
    Launch("bots/Yard");
    // The level is looked up only once the data tables report that they are loaded.
    ASSERT_TRUE(StepUntil([] { return TAVO_Data::Data_Asset::Instance().isInit; }));
    level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
    ASSERT_TRUE(level);
    registry = G_AI_MapDataMgr::Instance();
    // The areas link and the fog registers at their first frame.
    Step(2);
    ASSERT_TRUE(level->RelatePoisionFogCtrl);
}

// Returns the fighter even when it did not become ready in time; the failure is then recorded. Ids
// count up from 0 in order of placing, whatever the identity.
Ref<G_CharacterState> BotYard::Place(NetIdentity identity, Vector3 position, int charId, bool thinking) {
    const char* address = identity == NetIdentity::owner ? "Fighter/Player" : "Fighter/AI";
    const Ref<Object> object = Template::Load(address)->Instantiate(position, Quaternion());
    const Ref<G_CharacterState> fighter = object->GetComponent<G_CharacterState>();
    // The level is told of its player before PlayerInit runs, so code called from there already
    // finds it.
    if (identity == NetIdentity::owner) {
        level->MainPlayer = object;
        level->MainPlayerState = fighter;
    }
    fighter->PlayerInit(nextId++, identity, TAVO_Data::PlayerInfo{"Tester", position, charId, 0});
    // No frame has been stepped since the fighter was made, so a brain switched off here does not
    // think during the wait below.
    if (!thinking && fighter->mAICtrl) fighter->mAICtrl->SetEnabled(false);
    // A fighter in the plane is handed back at once, without waiting for its model and pack.
    if (fighter->State == CharState::plane) return fighter;
    // The reference is tested first on each frame: a fighter destroyed during the wait makes it
    // fail, not read a dead object.
    const bool ready = StepUntil([&] { return fighter && fighter->mModel->modelIsInit && fighter->mPack->IsInit; });
    EXPECT_TRUE(ready) << "the fighter's model and inventory are ready";
    return fighter;
}

G_AI_CharacterCtrl& BotYard::BrainOf(const Ref<G_CharacterState>& fighter) {
    return *fighter->mAICtrl;
}

Ref<B_Item> BotYard::Drop(TAVO_Data::ItemType type, int itemId, int num, Vector3 position) {
    // The count comes last in this call but before the position in Drop.
    return level->Item()->DropSceneItem(type, itemId, position, num);
}

// Goes through the pack's own pick methods, so the item is taken as in play. `slot` matters for
// weapons only.
void BotYard::Give(const Ref<G_CharacterState>& fighter, TAVO_Data::ItemType type, int itemId, int num, int slot) {
    G_LevelItem& items = *level->Item();
    const Ref<B_Item> item = items.CreateLevelItem(type, items.GetLevelIdNow(), itemId, num);
    ASSERT_TRUE(item) << "item " << itemId << " exists";
    G_CharacterPack& pack = *fighter->mPack;
    switch (type) {
        case TAVO_Data::ItemType::weapon:
            pack.Pick_Weapon(item.As<G_Item_Weapon>(), slot);
            break;
        case TAVO_Data::ItemType::bullet:
            pack.Pick_Bullet(item.As<G_Item_Bullet>());
            break;
        case TAVO_Data::ItemType::bomb:
            pack.Pick_Bomb(item.As<G_Item_Bomb>());
            // Set after the pick, so that the pack ends up with exactly `num` bombs.
            pack.GetBomb()->num = num;
            break;
        case TAVO_Data::ItemType::armor:
            pack.Pick_Armor(item.As<G_Item_Armor>());
            break;
        case TAVO_Data::ItemType::blood:
            pack.Pick_Blood(item.As<G_Item_Blood>());
            break;
        default:
            FAIL() << "no such kind of item";
    }
}

// An unknown name records a failure and returns an empty reference, so the caller must not use the
// result unchecked.
Ref<G_PathArea> BotYard::Area(const std::string& name) const {
    for (const Ref<Object>& tagged : Scene::FindAllWithTag("Area")) {
        if (tagged->Name() == name) return tagged->GetComponent<G_PathArea>();
    }
    ADD_FAILURE() << "no area " << name;
    return {};
}

// Changes only the level's kind of scene. Fighters placed earlier are not set up again, so call it
// before Place when they should start in the plane.
void BotYard::AsBattle() {
    level->scene = G_LevelMgr::SceneType::game;
}

G_PoisonFogCtrl& BotYard::Fog() const {
    return *level->RelatePoisionFogCtrl;
}

void BotYard::Picture(const std::string& name) {
    if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
}
