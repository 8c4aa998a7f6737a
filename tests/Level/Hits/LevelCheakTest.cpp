// The level's hit tests against real colliders: walls on the obstacle layers, fighters on layer 8, and what each
// test sees or leaves out.

#include "Fighters/G_CharacterState.h"
#include "Level/Hits/G_LevelCheak.h"
#include "Level/Items/ItemTest.h"

namespace {

class LevelCheakTest : public ItemTest {
protected:
    LevelCheakTest() : cheak(G_LevelCheak::Instance()) {}

    G_LevelCheak& cheak;
};

constexpr Vector3 kAhead{0, 0, 1};

TEST_F(LevelCheakTest, ALineMeetsTheWallBeforeTheFighterBehindItAndAllOfThemAlongIt) {
    const Ref<G_CharacterState> me = Fighter({0, 0, 0}, "Me");
    Wall({0, 1, 3.25f}, {2, 3, 0.5f});
    const Ref<G_CharacterState> other = Fighter({0, 0, 5}, "Other");

    // The line starts inside the asker's own collider, which must not count as a hit.
    const CheakInfo first = cheak.Cheak_LineOne(me, kAhead, 20);
    EXPECT_EQ(first.type, HitType::wall);
    EXPECT_NEAR(first.point.z, 3, 1e-3f);
    EXPECT_EQ(first.point.y, 1);
    EXPECT_FALSE(first.state);

    // Hits come nearest first, and the asker is not among them.
    const std::vector<CheakInfo> all = cheak.Cheak_LineAll(me, kAhead, 20);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].type, HitType::wall);
    EXPECT_EQ(all[1].type, HitType::charT);
    EXPECT_EQ(all[1].state, other);
    EXPECT_NEAR(all[1].point.z, 4.5f, 1e-3f);

    // Out of reach, or from a point whose height is ignored.
    EXPECT_EQ(cheak.Cheak_LineOne(me, kAhead, 2.9f).type, HitType::no);
    // The wall's top is at y 2.5, so a line really cast from y 30 would pass far above it.
    EXPECT_EQ(cheak.Cheak_LineOne(Vector3(0, 30, 0), kAhead, 20).type, HitType::wall);
    // A miss leaves the point at zero, which is also a real place, so the type has to be read
    // before the point.
    EXPECT_EQ(cheak.Cheak_LineOne(me, -kAhead, 20).point, Vector3(0));
}

TEST_F(LevelCheakTest, ALineFindsAFighterAndTheWallTestLooksPastIt) {
    const Ref<G_CharacterState> me = Fighter({0, 0, 0}, "Me");
    const Ref<G_CharacterState> other = Fighter({0, 0, 4}, "Other");
    Wall({0, 1, 8}, {2, 3, 0.5f});
    const CheakInfo hit = cheak.Cheak_LineOne(me, kAhead, 20);
    EXPECT_EQ(hit.type, HitType::charT);
    EXPECT_EQ(hit.state, other);
    const CheakInfo wall = cheak.Cheak_LineWall(me, kAhead, 20);
    EXPECT_EQ(wall.type, HitType::wall);
    EXPECT_NEAR(wall.point.z, 7.75f, 1e-3f);
    // A reach of 7 goes past the fighter at z 4 but stops short of the wall's face at 7.75, so the
    // fighter is not reported in the wall's place.
    EXPECT_EQ(cheak.Cheak_LineWall(me, kAhead, 7).type, HitType::no);
}

TEST_F(LevelCheakTest, AFanKeepsFightersWithinHalfItsAngleAndOutOfCover) {
    const Ref<G_CharacterState> me = Fighter({0, 0, 0}, "Me");
    const Ref<G_CharacterState> edge = Fighter({4, 0, 4}, "Edge");     // 45 degrees off the aim
    const Ref<G_CharacterState> outside = Fighter({-4, 0, 3}, "Out");  // 53 degrees off
    const Ref<G_CharacterState> roof = Fighter({0, 6, 5}, "Roof");     // above, straight ahead
    Fighter({0, 0, 12}, "Far");                                        // beyond the radius
    const Ref<G_CharacterState> hidden = Fighter({-2, 0, -6}, "Hidden");
    // The wall spans x -2.5 to 0.5, and the way to Hidden crosses z -3 at x -1, so it is covered.
    Wall({-1, 1, -3}, {3, 3, 0.5f});

    using List = std::vector<Ref<G_CharacterState>>;
    const List fan = cheak.Cheak_PanChar(me, kAhead, 10, 90, false);
    // Half of 90 is 45: Edge, exactly on the limit, counts and Out does not. Roof is 6 up and 5
    // ahead, about 50 degrees off in space, so the fan must measure its angle flat on the ground.
    EXPECT_THAT(fan, ::testing::UnorderedElementsAre(edge, roof));
    const List around = cheak.Cheak_PanChar(me, kAhead, 10, 360, false);
    EXPECT_THAT(around, ::testing::UnorderedElementsAre(edge, outside, roof, hidden));
    // The last argument asks for the cover test, and Hidden alone drops out.
    const List open = cheak.Cheak_PanChar(me, kAhead, 10, 360, true);
    EXPECT_THAT(open, ::testing::UnorderedElementsAre(edge, outside, roof));

    // A fighter of two colliders is one target.
    Spawn(R"({"name": "Shield", "layer": 8, "components": {"SphereCollider": {"radius": 0.6, "center": [0, 1, 0.8]}}})",
          edge->Owner());
    // The matcher compares counts too, so listing Edge once per collider would fail here.
    EXPECT_THAT(cheak.Cheak_PanChar(me, kAhead, 10, 90, false), ::testing::UnorderedElementsAre(edge, roof));

    // From a point, the fighter standing on it is never inside, whatever the angle.
    const List fromPoint = cheak.Cheak_PanChar(Vector3(0, 1, 0), kAhead, 10, 360, false);
    EXPECT_THAT(fromPoint, ::testing::UnorderedElementsAre(edge, outside, roof, hidden));
}

TEST_F(LevelCheakTest, TheAngleToAFighterIsTakenInSpace) {
    const Ref<G_CharacterState> me = Fighter({0, 0, 0}, "Me");
    const Ref<G_CharacterState> side = Fighter({3, 0, 3}, "Side");
    const Ref<G_CharacterState> above = Fighter({0, 4, 4}, "Above");
    EXPECT_NEAR(cheak.GetCharAngle(me, side, kAhead), 45, 1e-3f);
    // Seen from above this fighter is dead ahead, at 0 degrees; the 45 comes from 4 up over 4
    // ahead. The fan would call it straight ahead.
    EXPECT_NEAR(cheak.GetCharAngle(me, above, kAhead), 45, 1e-3f);
}

TEST_F(LevelCheakTest, ASphereTouchingOnlyItsOwnerHitsNothing) {
    const Ref<G_CharacterState> me = Fighter({0, 0, 0}, "Me");
    // This has to run before Other exists, because the sphere reaches z 1.5, where Other's front
    // will be.
    EXPECT_FALSE(cheak.Cheak_PanHit({0, 1, 0.5f}, kAhead, 1, me));
    const Ref<G_CharacterState> other = Fighter({0, 0, 2}, "Other");
    EXPECT_TRUE(cheak.Cheak_PanHit({0, 1, 0.8f}, kAhead, 1, me));
    // With Other as the owner the same sphere still hits, since it also overlaps Me.
    EXPECT_TRUE(cheak.Cheak_PanHit({0, 1, 0.8f}, kAhead, 1, other));
    Wall({5, 1, 0}, {1, 3, 1});
    EXPECT_TRUE(cheak.Cheak_PanHit({4, 1, 0}, kAhead, 1, me));
    EXPECT_FALSE(cheak.Cheak_PanHit({2.5f, 1, -3}, kAhead, 1, me));
}

TEST_F(LevelCheakTest, WhatStandsBetweenTwoFighters) {
    const Ref<G_CharacterState> me = Fighter({0, 0, 0}, "Me");
    const Ref<G_CharacterState> other = Fighter({0, 0, 10}, "Other");
    EXPECT_FALSE(cheak.Cheak_BehindWall(me, other));
    EXPECT_FALSE(cheak.Cheak_BehindChar(me, other));
    EXPECT_FALSE(cheak.Cheak_BehindAll(me, other));

    Fighter({0, 0, 5}, "Third");
    EXPECT_FALSE(cheak.Cheak_BehindWall(me, other));
    // A fighter in between counts for Cheak_BehindAll, but does not make Cheak_BehindChar true;
    // that changes below, once the wall stands there.
    EXPECT_FALSE(cheak.Cheak_BehindChar(me, other));
    EXPECT_TRUE(cheak.Cheak_BehindAll(me, other));

    Wall({0, 1, 7.5f}, {2, 3, 0.5f});
    EXPECT_TRUE(cheak.Cheak_BehindWall(me, other));
    EXPECT_TRUE(cheak.Cheak_BehindChar(me, other));
    EXPECT_TRUE(cheak.Cheak_BehindWall(Vector3(0, 1, 0), Vector3(0, 1, 10)));
    // The wall's near face is at z 7.25, beyond the end of this line.
    EXPECT_FALSE(cheak.Cheak_BehindWall(Vector3(0, 1, 0), Vector3(0, 1, 7)));
    // Layers other than 9, 10 and 15 are no obstacles.
    Spawn(R"({"name": "Bush", "layer": 0, "position": [3, 1, 0], "components": {"BoxCollider": {"size": [1, 3, 1]}}})");
    // The line runs through the bush, x 2.5 to 3.5, and the real wall is far off it, so the layer
    // alone decides.
    EXPECT_FALSE(cheak.Cheak_BehindWall(Vector3(0, 1, 0), Vector3(6, 1, 0)));
}

}  // namespace
