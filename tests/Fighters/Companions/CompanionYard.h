#pragma once

// The real game on a baked yard (tests/content/scenes/companions), where a test places fighters
// from the game's own templates and items from the tables, as the battle's spawner and registry do.

#include "Data/Tables/DataEnums.h"
#include "Fighters/G_CharacterState.h"
#include "playtest/GameTest.h"

#include <string>

class B_Item;
class G_CharacterPack;
class G_LevelMgr;

class CompanionYard : public GameTest {
protected:
    /// With `keyboard` the control map is keyboard and mouse, else touch alone. With `hud` the battle HUD stands in
    /// the yard, as it does in the battle.
    void LaunchYard(bool keyboard = false, bool hud = false);
    /// A fighter of the battle's template at `position`, initialised and ready (model and inventory). The owner
    /// becomes the level's local player.
    Ref<G_CharacterState> Place(NetIdentity identity, Vector3 position, int charId = 0, int homeLevel = 0);
    /// An item lying at `position`, as a local drop puts it down.
    Ref<B_Item> Drop(TAVO_Data::ItemType type, int itemId, int num, Vector3 position);
    /// The items lying in the yard whose id is `itemId`.
    std::vector<Ref<B_Item>> Lying(int itemId) const;
    /// Makes the yard count as the battle: fighters then start in the plane and descend.
    void AsBattle();
    /// Keeps a picture when FOGFALL_SHOTS names a folder.
    void Picture(const std::string& name);

    Ref<G_LevelMgr> level;

private:
    int nextId = 0;
};
