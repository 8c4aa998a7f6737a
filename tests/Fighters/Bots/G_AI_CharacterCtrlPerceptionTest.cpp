/*
 * Checks what a bot sees, where it takes cover or runs, and how it aims. The bots' brains stand
 * still: a test puts enemies into AllRelatePlayer or TargetPlayer by hand, calls one method, and
 * reads the result, so no other decision interferes. Only the perception list test lets
 * UpdateRelatePlayer fill the list from the map registry. Results that vary by chance are repeated
 * and checked against bounds. Positions are chosen round the yard's wall, crate and pebble, or on
 * open ground where nothing blocks.
 */
#include "PerceptionYard.h"

#include "Engine/Core/Object.h"
#include "Engine/Navigation/NavMesh.h"
#include "Fighters/Bots/BotSight.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/G_Item_Weapon.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr float kSight = 20;
constexpr LayerMask kObstacles = G_AI_CharacterCtrl::kObstacleLayers;
// Slack for comparing positions and directions, and the radius within which OnMesh looks for the
// mesh.
constexpr float kNear = 1e-3f;

// Open ground, away from every obstacle of the yard.
constexpr Vector3 kOpen{-30, 0, -50};
// South of the yard's wall, which stands across the origin 10 long (x) and 1 thick (z), and north of it.
constexpr Vector3 kSouthOfWall{0, 0, -6};
constexpr Vector3 kNorthOfWall{0, 0, 12};

// Ids from `nextId` start at 1 again for each test. Fighters placed with an id of their own use 30
// and above, out of reach of this count.
class BotPerceptionTest : public PerceptionYard {
protected:
    BotPerceptionTest() : PerceptionYard("bots/SightYard") {}

    Ref<G_CharacterState> Enemy(Vector3 position) { return PlaceFighter(NetIdentity::ai, nextId++, position); }

    int nextId = 1;
};

// The tiny radius makes this a test of the point itself; a wider one would accept a point that
// merely has mesh nearby.
bool OnMesh(Vector3 point) {
    return NavMesh::Sample(point, kNear).has_value();
}

/// How far the aim line from `from` along `aim` passes from `target`, on the ground.
float Miss(Vector3 from, Vector3 aim, Vector3 target) {
    // Takes away the part of the offset that lies along the aim and measures the rest. With the
    // target at (4, 0, 3) and an aim of (1, 0, 0) that leaves (0, 0, 3), a miss of 3. `aim` must
    // have length 1.
    const Vector3 d = Flat(target - from);
    return Length(d - aim * glm::dot(aim, d));
}

// Sight

TEST_F(BotPerceptionTest, TheSightBoxReachesFurtherAcrossThanAlongZ) {
    struct Case {
        float x, z;  // of the sight distance
        bool seen;
    };
    // In x the reach is just under the full distance, in z about 0.65 of it: 12.8 is seen and 13.2
    // is not. The case (0.9, 0.6) is 21.6 away, beyond 20, and still seen, so the area is a box
    // and not a circle.
    const Case cases[] = {
        {0.9f, 0.6f, true}, {0.9f, 0.7f, false}, {-0.9f, -0.6f, true}, {0.99f, 0, true},
        {1.0f, 0, false},   {0, 0.64f, true},    {0, 0.66f, false},    {-0.5f, 0.7f, false},
    };
    const Ref<G_AI_CharacterCtrl> bot = StillBrain(kOpen);
    for (const Case& c : cases) {
        const Ref<G_CharacterState> enemy = Enemy(kOpen + Vector3(c.x, 0, c.z) * kSight);
        // Earlier enemies are still standing, but the list is replaced, so only this one can be
        // found.
        bot->AllRelatePlayer = {enemy};
        EXPECT_EQ(bot->GetClosetPlayer(kSight) == enemy, c.seen) << c.x << ", " << c.z;
    }
}

// The sight line has to end at the enemy: in the fourth case the wall's face is at z = -0.5, one
// unit behind an enemy at -1.5, and must not count.
TEST_F(BotPerceptionTest, ObstaclesHideAnEnemyButFightersDoNot) {
    struct Case {
        const char* what;
        Vector3 eye, enemy;
        bool seen;
    };
    const Case cases[] = {
        {"the wall (layer 9) between", kSouthOfWall, {0, 0, 6}, false},
        {"the crate (layer 10) between", {40, 0, -6}, {40, 0, 6}, false},
        {"the pebble, too small for cover but not to see past", {-40, 0, -6}, {-40, 0, 6}, false},
        {"the wall just behind the enemy", {0, 0, -12}, {0, 0, -1.5f}, true},
        {"another fighter between", {-20, 0, -30}, {-20, 0, -20}, true},
    };
    PlaceFighter(NetIdentity::ai, 90, {-20, 0, -25});  // the fighter in the way of the last case
    for (const Case& c : cases) {
        const Ref<G_AI_CharacterCtrl> bot = StillBrain(c.eye);
        const Ref<G_CharacterState> enemy = Enemy(c.enemy);
        bot->AllRelatePlayer = {enemy};
        EXPECT_EQ(bot->GetClosetPlayer(kSight) == enemy, c.seen) << c.what;
        // The pair is removed and a frame stepped before the next case; only the fighter in the
        // way stays for all of them.
        bot->Owner().Destroy();
        enemy->Owner().Destroy();
        Step();
    }
}

TEST_F(BotPerceptionTest, TheNearestVisibleLivingEnemyWinsAndTheEarlierOneOnATie) {
    const Ref<G_AI_CharacterCtrl> bot = StillBrain(kSouthOfWall);
    const Ref<G_CharacterState> hidden = Enemy({0, 0, 4});   // 10 away, behind the wall
    const Ref<G_CharacterState> fallen = Enemy({3, 0, -6});  // 3 away, down
    fallen->HP = 0;
    const Ref<G_CharacterState> far = Enemy({-15, 0, -6});
    const Ref<G_CharacterState> tieA = Enemy({12, 0, -6});
    const Ref<G_CharacterState> tieB = Enemy({-12, 0, -6});
    // The order matters. The nearer ones that do not qualify come first, then one at 15, then the
    // two at 12, so taking the first visible enemy would fail. Between equals the earlier wins, so
    // a later one has to be strictly nearer.
    bot->AllRelatePlayer = {hidden, fallen, far, tieA, tieB};
    EXPECT_EQ(bot->GetClosetPlayer(kSight), tieA);
    bot->AllRelatePlayer = {hidden, fallen, far};
    EXPECT_EQ(bot->GetClosetPlayer(kSight), far);
    bot->AllRelatePlayer = {hidden, fallen};
    EXPECT_FALSE(bot->GetClosetPlayer(kSight));
}

// Three and a half times 20 is 70, so the fighter at 69 is kept and the one at 71 is not.
TEST_F(BotPerceptionTest, ThePerceptionListHoldsTheLivingWithinThreeAndAHalfSightDistances) {
    const Ref<G_AI_CharacterCtrl> bot = StillBrain(kOpen);
    const Ref<G_CharacterState> near = Enemy(kOpen + Vector3(0, 0, 69));
    Enemy(kOpen + Vector3(71, 0, 0));  // too far
    const Ref<G_CharacterState> fallen = Enemy(kOpen + Vector3(5, 0, 0));
    const Ref<G_CharacterState> leaving = Enemy(kOpen + Vector3(0, 0, 10));
    const Ref<G_CharacterState> creature = PlaceFighter(NetIdentity::boss, 30, kOpen + Vector3(-10, 0, 0), 1003);
    const Ref<G_CharacterState> deadCreature = PlaceFighter(NetIdentity::boss, 31, kOpen + Vector3(-5, 0, 0), 1003);
    Step(2);  // the fighters make themselves known to the map registry
    fallen->HP = 0;
    deadCreature->HP = 0;
    // This one still has health; its state alone must take it off the list.
    leaving->State_Chance(CharState::over);

    G_AI_MapDataMgr& map = *bot->pAIMapDate;
    // A timer at zero makes the next call rebuild the list at once.
    bot->RelatePlayerListCT = 0;
    bot->UpdateRelatePlayer();
    // The order is checked too: fighters come before creatures.
    EXPECT_THAT(bot->AllRelatePlayer, ::testing::ElementsAre(near, creature));
    // The new timer is checked as a range because its exact value is not fixed.
    EXPECT_GE(bot->RelatePlayerListCT, 3.5f);
    EXPECT_LT(bot->RelatePlayerListCT, 6.0f);
    // What is gone for good leaves the shared lists; what is only down or far stays.
    EXPECT_EQ(std::count(map.AllPlayerState.begin(), map.AllPlayerState.end(), leaving), 0);
    EXPECT_EQ(std::count(map.AllPlayerState.begin(), map.AllPlayerState.end(), fallen), 1);
    // A dead creature leaves its shared list, while a fallen fighter stays in the other.
    EXPECT_EQ(std::count(map.AllWildCharacterState.begin(), map.AllWildCharacterState.end(), deadCreature), 0);

    // Until the timer runs out the list stands, whoever comes near.
    const float timer = bot->RelatePlayerListCT;
    Enemy(kOpen + Vector3(2, 0, 0));
    Step(2);
    bot->UpdateRelatePlayer();
    EXPECT_EQ(bot->AllRelatePlayer.size(), 2u);
    // Two frames have passed but the timer lost only one: it runs down in UpdateRelatePlayer,
    // which was called once.
    EXPECT_NEAR(bot->RelatePlayerListCT, timer - kFrameSeconds, 1e-5f);

    // Creatures leave each other alone.
    const Ref<G_AI_CharacterCtrl> boss = StillBrain(kOpen + Vector3(0, 0, 1), NetIdentity::boss, 1003);
    Step(2);
    boss->UpdateRelatePlayer();
    for (const Ref<G_CharacterState>& seen : boss->AllRelatePlayer) EXPECT_NE(seen->Identity, NetIdentity::boss);
    // Without this the loop above would also pass on an empty list.
    EXPECT_FALSE(boss->AllRelatePlayer.empty());
}

// From z = -3.5 the two living enemies are 5 and 5.5 away and the fallen one 1.5. A radius of 5
// leaves out the one at exactly 5, 5.01 takes it in, and 5.6 takes in both; the fallen one is
// never counted.
TEST_F(BotPerceptionTest, TheCrowdCountIsStrictAndNeedsNoSight) {
    const Ref<G_AI_CharacterCtrl> bot = StillBrain({0, 0, -3.5f});
    const Ref<G_CharacterState> atFive = Enemy({0, 0, 1.5f});  // behind the wall, as are the next
    const Ref<G_CharacterState> further = Enemy({0, 0, 2});
    const Ref<G_CharacterState> fallen = Enemy({0, 0, -2});
    fallen->HP = 0;
    bot->AllRelatePlayer = {atFive, further, fallen};
    EXPECT_EQ(bot->GetPlayerNumNearby(5), 0);
    EXPECT_EQ(bot->GetPlayerNumNearby(5.01f), 1);
    EXPECT_EQ(bot->GetPlayerNumNearby(5.6f), 2);
}

// Cover

TEST_F(BotPerceptionTest, CoverPointsLieOnTheGroundBehindTheWallOutOfTheEnemysSight) {
    const Ref<G_AI_CharacterCtrl> bot = StillBrain(kSouthOfWall);
    bot->CheckAllHiedPos(kNorthOfWall);
    ASSERT_EQ(bot->MarkHidePos.size(), 4u);  // every corner of the wall
    for (const Vector3& point : bot->MarkHidePos) {
        // The wall is 1 thick about the origin, so its south face lies at z = -0.5.
        EXPECT_LT(point.z, -0.5f) << "on the bot's side";
        EXPECT_TRUE(OnMesh(point));
        EXPECT_TRUE(BotSight::Between(kNorthOfWall, point, kObstacles)) << "hidden from the enemy";
        EXPECT_FALSE(BotSight::Between(kSouthOfWall, point, kObstacles)) << "in the bot's sight";
    }
    // A new search forgets the old points.
    bot->CheckAllHiedPos({0, 0, -30});
    // The enemy is now in the south, so the points must be on the north side. One left over from
    // the first search would have a negative z.
    for (const Vector3& point : bot->MarkHidePos) EXPECT_GT(point.z, 0.5f);
}

// A corner counts by its distance from the bot, neither too near nor too far. From (4.2, -1.5) the
// east corners at x = 5 are 1.3 and 2.2 away and drop out, while the west ones, over 9 away,
// remain.
TEST_F(BotPerceptionTest, CoverNeedsABigEnoughObstacleWithCornersBetweenThreeAndAHalfAndTwentyAway) {
    struct Case {
        const char* what;
        Vector3 eye, enemy;
        size_t points;
    };
    const Case cases[] = {
        {"a pebble whose half-size is under 2 long", {-40, 0, -6}, {-40, 0, 12}, 0},
        {"the crate's corners just beyond 20", {40, 0, -21.5f}, {40, 0, 20}, 0},
        {"a step nearer, the crate's two corners on the bot's side", {40, 0, -18}, {40, 0, 20}, 2},
        {"hugging the wall's east end, whose corners are within 3.5", {4.2f, 0, -1.5f}, kNorthOfWall, 2},
    };
    for (const Case& c : cases) {
        const Ref<G_AI_CharacterCtrl> bot = StillBrain(c.eye);
        bot->CheckAllHiedPos(c.enemy);
        EXPECT_EQ(bot->MarkHidePos.size(), c.points) << c.what;
        bot->Owner().Destroy();
        Step();
    }
    const Ref<G_AI_CharacterCtrl> hugging = StillBrain({4.2f, 0, -1.5f});
    // The table checks only how many points there are. The same stand is searched again to see
    // which end they belong to.
    hugging->CheckAllHiedPos(kNorthOfWall);
    for (const Vector3& point : hugging->MarkHidePos) EXPECT_LT(point.x, -4) << "sent to the west end";
}

TEST_F(BotPerceptionTest, ABattleStandTakesTheNearestCover) {
    const Ref<G_AI_CharacterCtrl> bot = StillBrain({2, 0, -6});
    Vector3 stand;
    bot->GetCloseBattleStandPos(kNorthOfWall, stand);
    ASSERT_FALSE(bot->MarkHidePos.empty());
    // GetCloseBattleStandPos runs the search itself, so MarkHidePos holds the points it chose
    // from. The stand may not be further from the bot than any of them.
    for (const Vector3& point : bot->MarkHidePos) EXPECT_LE(Distance(stand, {2, 0, -6}), Distance(point, {2, 0, -6}));
    EXPECT_GT(stand.x, 0) << "the east end, nearer to the bot";
    EXPECT_TRUE(BotSight::Between(kNorthOfWall, stand, kObstacles));
}

// With the bot at z = -50 and the enemy at -40, the midpoint is (-30, 0, -45). A quarter turn
// about it puts the stand 5 to the east or west, at x = -25 or -35.
TEST_F(BotPerceptionTest, InTheOpenABattleStandStepsAQuarterRoundTheMidpointToEitherSide) {
    const Vector3 enemy = kOpen + Vector3(0, 0, 10);
    const Vector3 middle = (kOpen + enemy) * 0.5f;
    const Ref<G_AI_CharacterCtrl> bot = StillBrain(kOpen);
    int east = 0;
    int west = 0;
    // The side is picked by chance, so one try proves little. If both are equally likely, twenty
    // tries on one side come up about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) {
        Vector3 stand;
        bot->GetCloseBattleStandPos(enemy, stand);
        EXPECT_TRUE(bot->MarkHidePos.empty());
        EXPECT_TRUE(OnMesh(stand));
        EXPECT_NEAR(Distance(stand, middle), 5, 0.05f);
        // A dot product of zero means a right angle between the way to the stand and the way to
        // the bot.
        EXPECT_NEAR(glm::dot(stand - middle, kOpen - middle), 0, 0.05f) << "to the side of the line between them";
        (stand.x > kOpen.x ? east : west)++;
    }
    EXPECT_GT(east, 0);
    EXPECT_GT(west, 0);
}

// Escape

TEST_F(BotPerceptionTest, AnEscapeRunsFromTheTargetAndWithoutOneStaysPut) {
    const Ref<G_AI_CharacterCtrl> bot = StillBrain(kOpen);
    const Ref<G_CharacterState> target = Enemy(kOpen + Vector3(5, 0, 0));
    bot->TargetPlayer = target;
    // With a single enemy in the list there is no crowd, and the bot makes the short hop.
    bot->AllRelatePlayer = {target};
    Vector3 escape;
    bot->GetEscapePath(escape);
    EXPECT_NEAR(Distance(escape, kOpen + Vector3(-8, 0, 0)), 0, 0.05f) << "a hop of 8 away from the target";

    // From a crowd of three within 15 it runs 15 away, give or take 15 degrees.
    bot->AllRelatePlayer = {target, Enemy(kOpen + Vector3(0, 0, 10)), Enemy(kOpen + Vector3(0, 0, -14))};
    // The three stand 5, 10 and 14 away, all within 15. The direction varies from call to call,
    // hence the repeats; the distance does not.
    for (int i = 0; i < 10; ++i) {
        bot->GetEscapePath(escape);
        EXPECT_NEAR(Distance(escape, kOpen), 15, 0.05f);
        EXPECT_LE(AngleBetween(escape - kOpen, Vector3(-1, 0, 0)), 15.01f);
    }

    // Without a target there is nothing to run from, crowd or not.
    bot->TargetPlayer = {};
    // `escape` still holds the last point of the crowd run, so finding the bot's own position in
    // it shows that the call wrote it.
    bot->GetEscapePath(escape);
    EXPECT_EQ(escape, kOpen);
}

// Needs both a level that counts as a battle and a fog known to it. The next circle then decides
// where to run, ahead of the target and the crowd.
TEST_F(BotPerceptionTest, InAFogBattleEveryEscapeHeadsForTheNextCircle) {
    level->scene = G_LevelMgr::SceneType::game;
    const Ref<G_PoisonFogCtrl> fog = Spawn(R"({"name": "Fog", "components": {"G_PoisonFogCtrl": {"MapRadius": 70}}})")
                                         ->GetComponent<G_PoisonFogCtrl>();
    // The fog makes itself known to the level during this frame; the assertion after it confirms
    // that the bot will find this fog.
    Step();
    ASSERT_EQ(level->RelatePoisionFogCtrl, fog);
    const Vector3 next{30, 0, -30};
    fog->mNextCenter = next;
    fog->CurrentRadius = 20;  // escapes within 15 of the next centre

    const Ref<G_AI_CharacterCtrl> bot = StillBrain(kOpen);
    const Ref<G_CharacterState> target = Enemy(kOpen + Vector3(5, 0, 0));
    bot->AllRelatePlayer = {target, Enemy(kOpen + Vector3(0, 0, 10)), Enemy(kOpen + Vector3(0, 0, -14))};
    for (int i = 0; i < 30; ++i) {
        // On every third try there is no target. Without fog the bot would stay where it is then;
        // here it must still head for the circle.
        bot->TargetPlayer = i % 3 == 0 ? Ref<G_CharacterState>() : target;
        if (i % 2) bot->AllRelatePlayer.resize(1);
        Vector3 escape;
        bot->GetEscapePath(escape);
        // The bound holds for x and z apart, so the area is a square: a point in its corner may be
        // about 21 from the centre.
        EXPECT_LE(std::abs(escape.x - next.x), 15.01f) << i;
        EXPECT_LE(std::abs(escape.z - next.z), 15.01f) << i;
        EXPECT_TRUE(OnMesh(escape));
    }

    // A next circle out at sea gives no point to run to: the bot runs from its target as it would without fog.
    fog->mNextCenter = {300, 0, 300};
    bot->TargetPlayer = target;
    Vector3 escape;
    bot->GetEscapePath(escape);
    EXPECT_TRUE(OnMesh(escape));
    EXPECT_LT(escape.x, kOpen.x) << "away from the target";
}

// Aiming and firing

class BotFiringTest : public BotPerceptionTest {
protected:
    // The brain does not choose a weapon while it stands still, so the gun is set as the current
    // one by hand. An AimRate of 1 makes the widest miss 3.5.
    void SetUp() override {
        bot = StillBrain(kOpen);
        gun = Arm(bot->mState);
        bot->CurrentWeapon = gun;
        bot->AimRate = 1;
    }

    /// A shot is on its way: the fighter waits for it to be played, in the next frame.
    bool Fired() const { return bot->mState->waitFireNet; }

    /// Clears the gun's cool-down and refills it, so that it may fire now.
    void Ready() {
        gun->fireDelay = 0;
        gun->bulletNumNow = gun->weapon.bulletMax;
    }

    Ref<G_AI_CharacterCtrl> bot;
    // The same gun that the fighter carries, kept here so that tests can change its state
    // directly.
    Ref<G_Item_Weapon> gun;
};

// Between 5 and 9 the spread grows evenly: at 7 it is (7 - 5) / (9 - 5) = 0.5, so the widest miss
// is 1.75.
TEST_F(BotFiringTest, TheAimSpreadsWithDistanceFromFiveToItsFullSizeFromNine) {
    struct Case {
        float distance;
        float spread;  // the widest miss, as a share of AimRate × 3.5
    };
    for (const Case& c : {Case{4, 0}, Case{5, 0}, Case{7, 0.5f}, Case{9, 1}, Case{14, 1}}) {
        // The direction is mostly along x, so that even at 14 the target is only about 4 away in z
        // and stays on the screen.
        const Vector3 at = kOpen + Normalized(Vector3(1, 0, 0.3f)) * c.distance;
        const Ref<G_CharacterState> target = Enemy(at);
        bot->TargetPlayer = target;
        float widest = 0;
        int shots = 0;
        for (int i = 0; i < 100; ++i) {
            // Every pass starts with a gun that may fire and a target in full health, as earlier
            // shots use up rounds and may hurt it.
            Ready();
            target->HP = target->HPMax;
            bot->Fire2Target();
            EXPECT_TRUE(bot->InAim);
            if (Fired()) ++shots;
            widest = std::max(widest, Miss(kOpen, bot->mState->CurrentAim, at));
            Step();
        }
        const float full = c.spread * 3.5f;
        EXPECT_GT(shots, 0) << c.distance;
        // The widest of a hundred aims has to come close to the full spread without going far over
        // it. At a distance of 7 that means between 1.4 and 1.93; at 4 and 5 the aim must be exact
        // but for rounding.
        EXPECT_LE(widest, full * 1.1f + kNear) << c.distance;
        EXPECT_GE(widest, full * 0.8f) << c.distance;
        target->Owner().Destroy();
        Step();
    }
}

// Aiming and firing are apart: InAim says that the line to the target is clear, not that a shot
// went off.
TEST_F(BotFiringTest, ABotThatCannotFireStillFacesItsTargetAndCountsAsInAim) {
    struct Case {
        const char* what;
        Vector3 offset;
        // Puts the gun into the state that stops the shot. It does nothing where the target's
        // place is the reason.
        std::function<void(G_Item_Weapon&)> hold;
    };
    // The first three targets are 10 away, in reach and on the screen, so only the gun's state
    // holds the fire. The last is 14 away, within the reach of 22, so only the screen does.
    const Case cases[] = {
        {"reloading", {6, 0, 8}, [](G_Item_Weapon& g) { g.isBulletUpload = true; }},
        {"cooling down", {-6, 0, 8}, [](G_Item_Weapon& g) { g.fireDelay = 1; }},
        {"empty", {8, 0, -6}, [](G_Item_Weapon& g) { g.bulletNumNow = 0; }},
        {"out of the gun's reach (22)", {23, 0, 0}, [](G_Item_Weapon&) {}},
        {"off the target's screen, which shows 13.5 along z", {0, 0, 14}, [](G_Item_Weapon&) {}},
    };
    for (const Case& c : cases) {
        Ready();
        c.hold(*gun);
        const Ref<G_CharacterState> target = Enemy(kOpen + c.offset);
        bot->TargetPlayer = target;
        // Cleared so that an aim left from the case before cannot pass the check.
        bot->mState->CurrentAim = Vector3(0);
        bot->Fire2Target();
        EXPECT_TRUE(bot->InAim) << c.what;
        // The aim has no spread here, though at these distances a shot would have its full one.
        EXPECT_LT(Distance(bot->mState->CurrentAim, Normalized(c.offset)), kNear) << c.what;
        EXPECT_FALSE(Fired()) << c.what;
        // Ready does not reset this flag, so it would hold the fire in the cases that follow.
        gun->isBulletUpload = false;
        target->Owner().Destroy();
        Step();
    }
    Ready();
    // The counterpart to the last case: 13 along z is under 13.5, and the shot goes off.
    bot->TargetPlayer = Enemy(kOpen + Vector3(0, 0, 13));
    bot->Fire2Target();
    EXPECT_TRUE(Fired()) << "still on the screen, and in reach";
}

TEST_F(BotFiringTest, TheWallStopsTheLineOfFireAndAFighterInTheWayDoesNot) {
    // Through the wall: the bot turns to the target but holds its fire.
    bot->Owner().SetPosition(kSouthOfWall);
    Ready();
    bot->TargetPlayer = Enemy({0, 0, 6});
    bot->Fire2Target();
    // Unlike a gun that cannot fire, a blocked line leaves InAim false, although the bot still
    // turns to face the target.
    EXPECT_FALSE(bot->InAim);
    EXPECT_LT(Distance(bot->mState->CurrentAim, kForward), kNear);
    EXPECT_FALSE(Fired());

    bot->Owner().SetPosition(kOpen);
    Step();
    Ready();
    PlaceFighter(NetIdentity::ai, 80, kOpen + Vector3(0, 0, 3));
    // The fighter at 3 stands right on the line to the target at 4. Under 5 the aim has no spread,
    // so the line runs straight through it.
    bot->TargetPlayer = Enemy(kOpen + Vector3(0, 0, 4));
    bot->Fire2Target();
    EXPECT_TRUE(bot->InAim);
    EXPECT_TRUE(Fired());
}

TEST_F(BotFiringTest, NoTargetNoWeaponOrAFallenTargetMeanNoAim) {
    const Ref<G_CharacterState> target = Enemy(kOpen + Vector3(3, 0, 0));
    const Vector3 aim = bot->mState->CurrentAim;
    // Set beforehand, so that the call has to clear it.
    bot->InAim = true;
    bot->Fire2Target();
    EXPECT_FALSE(bot->InAim);

    bot->TargetPlayer = target;
    bot->CurrentWeapon = {};
    bot->Fire2Target();
    EXPECT_FALSE(bot->InAim);

    bot->CurrentWeapon = gun;
    target->HP = 0;
    // With the gun ready, only the target's lack of health can hold the shot.
    Ready();
    bot->Fire2Target();
    EXPECT_FALSE(bot->InAim);
    // None of the three calls may turn the bot, so the aim is still the one noted at the start.
    EXPECT_EQ(bot->mState->CurrentAim, aim);
    EXPECT_FALSE(Fired());
}

}  // namespace
