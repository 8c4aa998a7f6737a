#pragma once

#include "Fighters/G_CharacterState.h"
#include "support/EngineTest.h"

class G_LevelMgr;

/// The yard of tests/content/scenes/fighter with the game's tables, and fighters placed in it as the battle's spawner
/// places them.
class FighterArena : public EngineTest {
protected:
    FighterArena();

    /// A fighter of the test template, initialised; it stands in the level's first state (battle, in this yard).
    Ref<G_CharacterState> Place(NetIdentity identity, int netId, Vector3 position, int charId = 0, int homeLevel = 0,
                                std::string name = "Tester");
    /// Steps until the fighter's model and inventory are ready.
    void WaitReady(const Ref<G_CharacterState>& fighter);
    /// Makes the yard count as a battle, where deaths may grant lives.
    void AsBattle();

    Ref<G_LevelMgr> level;
};
