/*
 * Starts the game in the village and gives tests the steps to place the local player, move it and
 * lay items. LaunchVillage has to come first, because it fills `level`, which the other steps use
 * to register the player and to make items. PlaceOwner or Jumper then fills `owner`, which Stand
 * moves.
 */
#include "Level/Scenery/SceneryVillage.h"

#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Engine/Navigation/NavMesh.h"
#include "Fighters/Companions/G_CharacterInput.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_LevelItem.h"
#include "Level/Scenery/G_PathArea.h"

#include <cstdlib>
#include <stdexcept>

void SceneryVillage::LaunchVillage(bool keyboard) {
    options.game.keyboard = keyboard;
    Launch("scenery/Village");
    ASSERT_TRUE(StepUntil([] { return TAVO_Data::Data_Asset::Instance().isInit; }));
    level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
    ASSERT_TRUE(level);
    ASSERT_TRUE(NavMesh::IsLoaded()) << "the village is baked";
}

Ref<G_CharacterState> SceneryVillage::PlaceOwner(Vector3 position) {
    const Ref<Object> object = Template::Load("Fighter/Player")->Instantiate(position, Quaternion());
    owner = object->GetComponent<G_CharacterState>();
    level->MainPlayer = object;
    level->MainPlayerState = owner;
    owner->PlayerInit(0, NetIdentity::owner, TAVO_Data::PlayerInfo{"Tester", position, 0, 0});
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. After a timeout the test goes on with a fighter that is not ready.
    EXPECT_TRUE(StepUntil([&] { return owner && owner->IsInit; })) << "the local player is ready";
    return owner;
}

Ref<G_CharacterState> SceneryVillage::Jumper(Vector3 position) {
    // Set before the player is made, so that its start already happens in a battle.
    level->scene = G_LevelMgr::SceneType::game;
    const Ref<G_CharacterState> fighter = PlaceOwner(position);
    // Where the plane would hold it: the spawner puts fighters on the ground.
    fighter->Owner().SetPosition(position);
    return fighter;
}

void SceneryVillage::Stand(Vector3 position, std::optional<unsigned> areaMask) {
    const std::optional<NavHit> hit = NavMesh::Sample(position, 1);
    // A failure ends Stand but not the test, which goes on with the player where it was.
    ASSERT_TRUE(hit) << "a walkable point";
    // The controls would sample the mesh again each frame.
    if (owner->mInput) owner->mInput->SetEnabled(false);
    owner->Owner().SetPosition(position);
    // The player stands at the exact position asked for, while its sample is the mesh point, which
    // may be up to 1 away.
    owner->NavHit = *hit;
    if (areaMask) owner->NavHit.mask = *areaMask;
}

Ref<B_Item> SceneryVillage::Lying(TAVO_Data::ItemType type, int itemId, Vector3 position) {
    const Ref<B_Item> item = level->Item()->DropSceneItem(type, itemId, position, 1);
    EXPECT_TRUE(item && item->state == B_Item::State::active);
    return item;
}

Object& SceneryVillage::Named(std::string_view name) {
    // Only root objects are searched, and the first of that name is taken.
    for (const auto& root : Scene::Roots()) {
        if (root->Name() == name) return *root;
    }
    ADD_FAILURE() << "the village has no " << name;
    throw std::runtime_error("no such object");
}

G_PathArea& SceneryVillage::Area(std::string_view name) {
    return Named(name).Get<G_PathArea>();
}

void SceneryVillage::Picture(const std::string& name) {
    if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
}
