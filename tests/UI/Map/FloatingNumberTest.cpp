#include "Data/Settings/Data_UI.h"
#include "Engine/Render/TextMesh.h"
#include "UI/Framework/ScreenTest.h"
#include "UI/Map/PlayerHP_Chance_HUD.h"
#include "UI/Map/PlayerHP_Chance_Pool.h"

using TAVO_Data::Data_UI;

class FloatingNumberTest : public ScreenTest {
protected:
    FloatingNumberTest() : fighter(Spawn(R"({"name": "Fighter", "position": [10, 0, 5]})")) {}

    /// The numbers made so far, shown or not.
    std::vector<Ref<PlayerHP_Chance_HUD>> Numbers() const {
        return PlayerHP_Chance_Pool::Instance().Owner().GetComponentsInTree<PlayerHP_Chance_HUD>();
    }
    static const TextMesh& Text(const PlayerHP_Chance_HUD& number) {
        return number.Owner().Get<TextMesh>("Scale/Chance");
    }

    PlayerHP_Chance_Pool& pool = PlayerHP_Chance_Pool::Instance();
    Ref<Object> fighter;
};

TEST_F(FloatingNumberTest, ANumberIsSignedAndColouredByWhatChanged) {
    const Data_UI& ui = Data_UI::Instance();
    struct Case {
        int change;
        bool heavy, armour;
        const char* text;
        Color colour;
    };
    const Case cases[] = {
        {40, false, false, "+40", ui.ui_green},
        {-25, true, false, "-25", ui.ui_red},
        {-6, false, false, "-6", ui.ui_redHalf},
        {15, false, true, "+15", ui.ui_blue},
    };
    for (const Case& c : cases) pool.HPChance_ShowOne(fighter, c.change, c.heavy, c.armour);
    const std::vector<Ref<PlayerHP_Chance_HUD>> numbers = Numbers();
    ASSERT_EQ(numbers.size(), std::size(cases));
    for (size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_TRUE(numbers[i]->IsOpen());
        EXPECT_EQ(Text(*numbers[i]).Text(), cases[i].text);
        EXPECT_EQ(Text(*numbers[i]).GetColor(), cases[i].colour) << cases[i].text;
    }
    // No change shows nothing.
    pool.HPChance_ShowOne(fighter, 0, true, false);
    EXPECT_EQ(Numbers().size(), std::size(cases));
}

TEST_F(FloatingNumberTest, ANumberRisesWithItsFighterFadesAndReturnsToThePool) {
    pool.HPChance_ShowOne(fighter, -25, true, false);
    pool.HPChance_ShowOne(fighter, -25, false, false);
    const Ref<PlayerHP_Chance_HUD> heavy = Numbers()[0], light = Numbers()[1];
    const Object& scaleOf = heavy->Owner().At("Scale");
    EXPECT_EQ(scaleOf.LocalScale(), Vector3(0));

    StepSeconds(0.2f);
    fighter->SetPosition({-4, 0, 12});
    Step();
    const float t = heavy->ShowTime();
    EXPECT_EQ(heavy->Owner().Position(), Vector3(-4, 0, 12));
    EXPECT_NEAR(scaleOf.LocalPosition().y, 7 + 3 * t, 1e-4f);
    EXPECT_NEAR(scaleOf.LocalScale().x, 1.5f * light->Owner().At("Scale").LocalScale().x, 1e-4f);
    EXPECT_FLOAT_EQ(Text(*heavy).GetColor().a, 1);

    // Fading starts at 0.3 s and lasts half a second; at 1.3 s the number goes back, hidden.
    StepSeconds(0.4f);
    EXPECT_NEAR(Text(*heavy).GetColor().a, 1 - 2 * (heavy->ShowTime() - 0.3f), 1e-4f);
    const TextMesh& shadow = heavy->Owner().Get<TextMesh>("Scale/Chance/Shadow");
    EXPECT_EQ(shadow.Text(), "-25");
    EXPECT_LT(shadow.GetColor().a, 0.75f);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Text(*heavy).GetColor().a, 0);
    EXPECT_FLOAT_EQ(shadow.GetColor().a, 0);
    EXPECT_TRUE(heavy->Owner().IsActive());
    StepUntil([&] { return !heavy->IsOpen(); }, 1);
    EXPECT_NEAR(heavy->ShowTime(), 1.3f, 1.5f / 60);
    EXPECT_FALSE(heavy->Owner().IsActive());
    Step();
    EXPECT_EQ(pool.IdleCount(), 2);

    // The next numbers reuse them.
    pool.HPChance_ShowOne(fighter, 30, false, false);
    EXPECT_EQ(Numbers().size(), 2u);
    EXPECT_EQ(pool.IdleCount(), 1);
    EXPECT_EQ(Text(*Numbers()[1]).Text(), "+30");
    EXPECT_EQ(Text(*Numbers()[1]).GetColor(), Data_UI::Instance().ui_green);
}

TEST_F(FloatingNumberTest, ANumberOverAFighterThatIsGoneLeavesAtOnce) {
    pool.HPChance_ShowOne(fighter, -10, false, false);
    fighter->Destroy();
    Step(2);
    EXPECT_FALSE(Numbers()[0]->IsOpen());
    EXPECT_EQ(pool.IdleCount(), 1);
}
