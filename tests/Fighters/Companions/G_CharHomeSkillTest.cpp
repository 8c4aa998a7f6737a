/*
 * Drives a fighter's home skill in a small yard and checks both the modifiers it sets and what
 * they do in play. SetUp places one local fighter at the origin and takes the skill that hangs on
 * it. Some tests call Init and read the modifiers back at once; the healing tests set HP, step
 * game time and read HP again. Init has to come before any effect is expected, because it chooses
 * the family and its strength.
 */
#include "Data/Tables/CharRecords.h"
#include "Data/Tables/Data_Asset.h"
#include "Fighters/Companions/CompanionYard.h"
#include "Fighters/Companions/G_CharHomeSkill.h"

namespace {

class G_CharHomeSkillTest : public CompanionYard {
protected:
    void SetUp() override {
        LaunchYard();
        fighter = Place(NetIdentity::owner, {0, 0, 0});
        skill = fighter->mHomeSkill;
    }
    /// Every modifier, in order, as numbers.
    std::vector<float> Modifiers() const {
        // Flags become 1 or 0 and whole numbers become floats, so one list can be compared with
        // kNeutral. A modifier's place here is the index that the cases below refer to.
        return {skill->home0_roll,
                static_cast<float>(skill->home1_armor),
                skill->home2_rgb,
                skill->home3_shotgun,
                skill->home4_inTree,
                skill->home5_bomb,
                skill->home6_bool ? 1.0f : 0.0f,
                static_cast<float>(skill->home7_killHp),
                skill->home8_reload,
                skill->home9_bool ? 1.0f : 0.0f};
    }

    Ref<G_CharacterState> fighter;
    Ref<G_CharHomeSkill> skill;
};

// Factors rest at 1, while added amounts and flags rest at 0.
const std::vector<float> kNeutral{1, 0, 0, 1, 1, 1, 0, 0, 1, 0};

TEST_F(G_CharHomeSkillTest, EachFamilySetsItsOneModifier) {
    struct Case {
        int id;
        float power;
        int index;
        float value;
    };
    // Family 0 with power 20 gives 1 - 20/100 = 0.8, and family 3 with power 30 gives 1 + 30/100 =
    // 1.3. Families 1 and 7 drop the fraction, so 12.7 becomes 12. Family 12 has no modifier:
    // index -1 leaves the neutral list as the expectation.
    const Case cases[] = {{0, 20, 0, 0.8f},  {1, 12.7f, 1, 12}, {2, 25, 2, 0.25f}, {3, 30, 3, 1.3f},
                          {4, 16, 4, 1.16f}, {5, 35, 5, 1.35f}, {6, 10, 6, 1},     {7, 130.9f, 7, 130},
                          {8, 25, 8, 0.75f}, {9, 30, 9, 1},     {12, 50, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        skill->Init(fighter, c.id, c.power, 0);
        std::vector<float> expected = kNeutral;
        if (c.index >= 0) expected[static_cast<size_t>(c.index)] = c.value;
        const std::vector<float> got = Modifiers();
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5f) << "modifier " << i;
    }
    // No Home_Reset stands between these two calls, so Init itself must clear family 5's 1.2
    // before it sets family 3's.
    skill->Init(fighter, 5, 20, 0);
    skill->Init(fighter, 3, 20, 0);
    EXPECT_EQ(skill->home5_bomb, 1) << "a new character's family replaces the old one's";
    EXPECT_NEAR(skill->home3_shotgun, 1.2f, 1e-6f);
    skill->Home_Reset();
    EXPECT_EQ(Modifiers(), kNeutral);
}

TEST_F(G_CharHomeSkillTest, ARollCoolsDownFasterInTheQuickFamily) {
    const auto& homes = TAVO_Data::Data_Asset::Instance().GetCharHomeAll();
    ASSERT_FALSE(homes.empty());
    const TAVO_Data::HomePowerInfo level3 = G_CharHomeSkill::GetHomePower(homes[0], 3);
    // The cooldown expected below holds for a power of 20 only, so a changed table row stops the
    // test here.
    ASSERT_EQ(level3.power, 20) << "family 0's table row";
    skill->Init(fighter, 0, level3.power, level3.arg0);
    fighter->Roll_Init();
    EXPECT_NEAR(fighter->rollCD, 1.0f, 1e-5f);
}

TEST_F(G_CharHomeSkillTest, AFamilyLevelOutsideItsPowersIsKeptInside) {
    TAVO_Data::CharHomeInfo home;
    // Levels count from 0, so three powers allow 0 to 2: -2 is raised to 0 and 7 is lowered to 2.
    // An empty list has nothing to clamp to and gives power 0.
    home.power = {{5, 1}, {10, 2}, {15, 3}};
    EXPECT_EQ(G_CharHomeSkill::GetHomePower(home, -2).power, 5);
    EXPECT_EQ(G_CharHomeSkill::GetHomePower(home, 1).power, 10);
    EXPECT_EQ(G_CharHomeSkill::GetHomePower(home, 7).power, 15);
    home.power.clear();
    EXPECT_EQ(G_CharHomeSkill::GetHomePower(home, 0).power, 0);
}

TEST_F(G_CharHomeSkillTest, OutOfCombatTheMendersRegenerateEverySecond) {
    skill->Init(fighter, 6, 10.9f, 0);
    fighter->SetHP(500);  // a loss: the five seconds start again
    // Healing is due at about 6 s, five of waiting plus one full second. Nothing has come at 5.9
    // s, the first 10 are there at 6.1 s and the next at 7.1 s.
    StepSeconds(5.9f);
    EXPECT_EQ(fighter->HP, 500);
    StepSeconds(0.2f);
    EXPECT_EQ(fighter->HP, 510) << "int(10.9) after 5 s out of combat and a full second";
    StepSeconds(1);
    EXPECT_EQ(fighter->HP, 520);
    skill->Home6_ToFight();
    StepSeconds(5.5f);
    EXPECT_EQ(fighter->HP, 520) << "a shot or a hit starts the count again";
}

TEST_F(G_CharHomeSkillTest, TheHaloedMendWhileLowAndUnarmoured) {
    skill->Init(fighter, 9, 30, 15);
    fighter->SetHP(250);
    // The limit is tested before each heal and doesn't cap it: 295 is still low enough, so it gets
    // the full 15 and ends at 310, where healing stops.
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        StepSeconds(1);
        seen.push_back(fighter->HP);
    }
    EXPECT_EQ(seen, (std::vector<int>{265, 280, 295, 310, 310})) << "up to 30 % of the maximum";
    fighter->SetHP(100);
    fighter->SetArmor(50);
    StepSeconds(2);
    EXPECT_EQ(fighter->HP, 100) << "armour stops it";
}

TEST_F(G_CharHomeSkillTest, AKillHealsTheShooterOfTheReapers) {
    skill->Init(fighter, 7, 100, 0);
    fighter->SetHP(400);
    const Ref<G_CharacterState> victim = Place(NetIdentity::ai, {1.5f, 0, 0});
    // With 1 HP left, the hit of -10 below is a kill, and the shooter goes from 400 to 500.
    victim->SetHP(1);
    fighter->SetOtherHPDelay(1999, {10, 20}, 0, {FireOtherInfo{victim, -10, 0, 1, 0}});
    StepSeconds(0.3f);
    EXPECT_EQ(victim->State, CharState::dead);
    EXPECT_EQ(fighter->HP, 500);
}

}  // namespace
