/*
 * Follows a fighter through its states, from the plane and the jump to battle, death and the end
 * of its team. Drop builds one from the battle's template 100 above the yard, and Follow steps the
 * game and notes each change of state. The tests compare that list with the expected order, so an
 * extra or skipped state fails as well as a wrong final one. They also send requests in states
 * that do not accept them and expect no effect.
 */
#include "FighterArena.h"

#include "Data/Match/Data_Game.h"
#include "Engine/Core/Template.h"
#include "Fighters/Companions/G_CharacterLanding.h"
#include "Level/G_LevelMgr.h"

namespace {

/// The battle's fighter template takes this long to come down, and a little more.
constexpr float kDescent = 22;
constexpr float kLieDead = 2.1f;

class StatesTest : public FighterArena {
protected:
    /// A fighter of the battle's own template, in the battle, high above the yard.
    Ref<G_CharacterState> Drop(NetIdentity identity, int netId) {
        // The yard becomes a battle before the fighter exists, so PlayerInit already runs under
        // battle rules and starts it in the plane.
        AsBattle();
        const Ref<Object> object = Template::Load(identity == NetIdentity::owner ? "Fighter/Player" : "Fighter/AI")
                                       ->Instantiate(Vector3(0, 100, 0), Quaternion());
        const Ref<G_CharacterState> fighter = object->GetComponent<G_CharacterState>();
        // The local player is registered before PlayerInit, so the level already knows it during
        // the set-up.
        if (identity == NetIdentity::owner) level->MainPlayerState = fighter;
        fighter->PlayerInit(netId, identity, TAVO_Data::PlayerInfo{"Drop", Vector3(0, 100, 0), 0, 0});
        return fighter;
    }

    // Returns the states seen, starting with the current one and adding an entry only on a change.
    // Three seconds of plane, jump, jump give {plane, jump}. A state that comes and goes within a
    // single frame is not seen.
    std::vector<CharState> Follow(const Ref<G_CharacterState>& fighter, float seconds) {
        std::vector<CharState> seen{fighter->GetState()};
        for (float t = 0; t < seconds; t += kFrameSeconds) {
            Step();
            if (fighter->GetState() != seen.back()) seen.push_back(fighter->GetState());
        }
        return seen;
    }
};

TEST_F(StatesTest, AFighterRidesJumpsLandsDiesAndComesBackUntilItsTeamIsSpent) {
    const Ref<G_CharacterState> owner = Drop(NetIdentity::owner, 0);
    EXPECT_EQ(owner->GetState(), CharState::plane);
    EXPECT_EQ(owner->Owner().Name(), "Player_0");
    // No plane in the yard: the fighter jumps out at once.
    EXPECT_EQ(Follow(owner, kDescent), (std::vector<CharState>{CharState::plane, CharState::jump, CharState::battle}));
    EXPECT_FALSE(owner->obj_ballon);
    EXPECT_NEAR(owner->Owner().Position().y, 0, 0.01f);

    // Two rounds use up the first two team characters; the third death below has nobody left to
    // follow it.
    for (int life = 0; life < 2; ++life) {
        owner->SetHpDownByFog(owner->HP);
        EXPECT_EQ(Follow(owner, kLieDead), (std::vector<CharState>{CharState::dead, CharState::buy}));
        owner->State_ToSetPos();
        // While choosing its place the fighter moves at three times its base speed, and the return
        // to battle has to undo that.
        EXPECT_FLOAT_EQ(owner->MoveSpeed, owner->MoveSpeedBase * 3);
        owner->SetToLifeAgain();
        EXPECT_EQ(owner->GetState(), CharState::battle);
        EXPECT_FLOAT_EQ(owner->MoveSpeed, owner->MoveSpeedBase);
    }
    owner->SetHpDownByFog(owner->HP);
    EXPECT_EQ(Follow(owner, kLieDead), (std::vector<CharState>{CharState::dead, CharState::over}));
    owner->SetToLifeAgain();
    owner->State_ToSetPos();
    EXPECT_EQ(owner->GetState(), CharState::over);  // no request leaves it
}

TEST_F(StatesTest, AQuickFallLandsSooner) {
    const Ref<G_CharacterState> slow = Drop(NetIdentity::ai, 1);
    // Both start at the same height in the same frame, so only the quick fall can make one land
    // before the other.
    const Ref<G_CharacterState> quick = Drop(NetIdentity::ai, 2);
    Step();
    ASSERT_EQ(quick->GetState(), CharState::jump);
    quick->State_ToJumpQuick();
    EXPECT_FLOAT_EQ(quick->mLanding->LandingSP, G_CharacterLanding::kQuickFallRate);
    ASSERT_TRUE(StepUntil([&] { return quick->GetState() == CharState::battle; }, kDescent));
    // Checked at the moment the quick one lands, when the slow one must still be in the air.
    EXPECT_EQ(slow->GetState(), CharState::jump);
    quick->State_ToJumpQuick();  // requests outside their state do nothing
    quick->State_ToJump();
    EXPECT_EQ(quick->GetState(), CharState::battle);
}

TEST_F(StatesTest, AFighterKilledOnTheWayDownStaysDownWhenItLands) {
    const Ref<G_CharacterState> bot = Drop(NetIdentity::ai, 1);
    Step();
    ASSERT_EQ(bot->GetState(), CharState::jump);
    // An empty killer and weapon 0: a death nobody caused, given to the fighter while it is still
    // falling.
    bot->Net_State_ToDead({}, 0, false);
    // The descent time covers the whole fall, so a landing that put the dead fighter back into
    // battle would appear in this list.
    EXPECT_EQ(Follow(bot, kDescent), (std::vector<CharState>{CharState::dead, CharState::over}));
}

}  // namespace
