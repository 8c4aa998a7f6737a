#pragma once

// The real game on the bots' baked yard (tests/content/scenes/bots): six map areas, a hut, a forest, a tall block,
// a fog that the test sets by hand and a slow drop plane. A test places bots from the game's own template and items
// from the tables, as the battle's spawner and item registry do.

#include "Data/Tables/DataEnums.h"
#include "Fighters/G_CharacterState.h"
#include "playtest/GameTest.h"

#include <string>

class B_Item;
class G_AI_CharacterCtrl;
class G_AI_MapDataMgr;
class G_LevelMgr;
class G_PathArea;
class G_PoisonFogCtrl;

class BotYard : public GameTest {
protected:
    void LaunchYard();
    /// A fighter of the battle's template at `position`, initialised. Unless it starts in the plane, the test waits
    /// until its model and inventory are ready. Without `thinking` its brain is off from the start.
    Ref<G_CharacterState> Place(NetIdentity identity, Vector3 position, int charId = 0, bool thinking = true);
    /// The bot brain of a placed fighter.
    static G_AI_CharacterCtrl& BrainOf(const Ref<G_CharacterState>& fighter);
    /// An item lying at `position`, as a local drop puts it down.
    Ref<B_Item> Drop(TAVO_Data::ItemType type, int itemId, int num, Vector3 position);
    /// An item of the tables straight into `fighter`'s pack (a weapon into `slot`).
    void Give(const Ref<G_CharacterState>& fighter, TAVO_Data::ItemType type, int itemId, int num, int slot = -1);
    Ref<G_PathArea> Area(const std::string& name) const;
    /// From now on the yard counts as the battle: fighters start in the plane, the fog acts on bots.
    void AsBattle();
    /// The yard's fog, standing still unless the test moves it.
    G_PoisonFogCtrl& Fog() const;
    /// Keeps a picture when FOGFALL_SHOTS names a folder.
    void Picture(const std::string& name);

    Ref<G_LevelMgr> level;
    Ref<G_AI_MapDataMgr> registry;

private:
    int nextId = 0;
};
