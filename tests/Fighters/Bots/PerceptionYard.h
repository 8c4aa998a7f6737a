#pragma once

#include "Fighters/G_CharacterState.h"
#include "support/EngineTest.h"

#include <string_view>

class G_AI_CharacterCtrl;
class G_LevelMgr;

/// A scene of tests/content/scenes/bots with the game's tables, a baked navigation mesh and real colliders, and
/// fighters placed in it as the battle's spawner places them.
class PerceptionYard : public EngineTest {
protected:
    explicit PerceptionYard(std::string_view scene);

    /// A fighter without a brain, initialised: it stands where it is put and does nothing of itself.
    Ref<G_CharacterState> PlaceFighter(NetIdentity identity, int netId, Vector3 position, int charId = 0);
    /// A fighter with a bot brain that runs: a bot, or with the identity boss and an id from 1000 a creature.
    Ref<G_CharacterState> PlaceBrained(NetIdentity identity, int netId, Vector3 position, int charId = 0);
    /// A brainless fighter given a brain that doesn't run by itself, looking with the scene's map registry and level
    /// manager: for tests that call its senses one by one. Its sight distance is 20.
    Ref<G_AI_CharacterCtrl> StillBrain(Vector3 position, NetIdentity identity = NetIdentity::ai, int charId = 0);
    /// Steps until the fighter's model and inventory are ready.
    void WaitReady(const Ref<G_CharacterState>& fighter);
    /// Puts a loaded gun into slot 1 and takes it in hand; the gun's record reaches `range` or as far as it does.
    Ref<G_Item_Weapon> Arm(const Ref<G_CharacterState>& fighter, int weaponId = kRifle);

    static constexpr int kRifle = 1001;  // reaches 22

    Ref<G_LevelMgr> level;
};
