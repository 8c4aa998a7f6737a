#include "Data/Settings/Data_UI.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/TextMesh.h"
#include "UI/Framework/ScreenTest.h"
#include "UI/Map/PlayerHP_Chance_HUD.h"
#include "UI/Map/PlayerHP_Chance_Pool.h"

#include <algorithm>
#include <string>
#include <vector>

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
    // The younger of the two stands lowest and rises from the start height; the older stands clear above it.
    EXPECT_NEAR(light->Owner().At("Scale").LocalPosition().y, 7 + 3 * t, 1e-4f);
    EXPECT_GT(scaleOf.LocalPosition().y, 7 + 3 * t);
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

/// Where a number's text lies on the screen, seen through `camera`: the box around its corners.
static Rect OnScreen(const Camera& camera, const TextMesh& text) {
    const Bounds box = text.WorldBounds();
    Vector2 low(1e9f), high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                        (corner & 4) ? box.max.z : box.min.z);
        const Vector3 s = camera.WorldToScreenPoint(p);
        low = glm::min(low, Vector2(s));
        high = glm::max(high, Vector2(s));
    }
    return {low, high - low};
}

TEST_F(FloatingNumberTest, ABurstOfHitsOnOneFighterStandsApartOnTheBattleCamerasScreen) {
    // The battle camera: orthographic, looking down at 60 degrees at the fighter.
    const Ref<Object> eye = Spawn(R"({"name": "Eye", "position": [10, 30, -12.32], "rotation": [60, 0, 0],
                                      "components": {"Camera": {"orthographic": true, "orthographicSize": 13.5}}})");
    const Camera& camera = eye->Get<Camera>();
    const Ref<Object> other = Spawn(R"({"name": "Other", "position": [0, 0, 5]})");
    // Four hits a twentieth of a second apart, the second heavy, and one on another fighter among them.
    for (int hit = 0; hit < 4; ++hit) {
        pool.HPChance_ShowOne(fighter, -(10 + hit), hit == 1, false);
        if (hit == 2) pool.HPChance_ShowOne(other, -99, false, false);
        StepSeconds(0.05f);
    }
    const std::vector<Ref<PlayerHP_Chance_HUD>> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 5u);
    const PlayerHP_Chance_HUD& alone = *numbers[3];
    ASSERT_EQ(alone.Follows(), other);

    // Until the first has gone, the fighter's numbers never cover one another, the youngest lowest, and the
    // other fighter's number rises as if alone.
    while (numbers[0]->IsOpen()) {
        std::vector<Rect> shown;
        for (const Ref<PlayerHP_Chance_HUD>& number : numbers) {
            if (number->IsOpen() && number->Follows() == fighter) shown.push_back(OnScreen(camera, Text(*number)));
        }
        for (size_t older = 0; older + 1 < shown.size(); ++older) {
            const Rect &high = shown[older], &low = shown[older + 1];
            EXPECT_GE(high.min.y + 0.5f, low.Max().y)
                << "numbers " << older << " and " << older + 1 << " at " << numbers[0]->ShowTime() << " s";
        }
        EXPECT_NEAR(alone.Owner().At("Scale").LocalPosition().y, 7 + 3 * alone.ShowTime(), 1e-4f);
        Step();
    }
}

TEST_F(FloatingNumberTest, AFighterShowsOnlyItsFewYoungestNumbersOnTheLayerThatHidesOutOfSight) {
    const Ref<Object> other = Spawn(R"({"name": "Other", "position": [0, 0, 5]})");
    pool.HPChance_ShowOne(other, -5, false, false);
    for (int hit = 0; hit < PlayerHP_Chance_Pool::kMostShown + 2; ++hit) {
        pool.HPChance_ShowOne(fighter, -(10 + hit), false, false);
        Step();
    }
    // Of six quick hits the four youngest show; the other fighter's one number stays.
    std::vector<std::string> shown;
    for (const Ref<PlayerHP_Chance_HUD>& number : Numbers()) {
        EXPECT_EQ(number->Owner().At("Scale/Chance").Layer(), 18);
        if (number->IsOpen()) shown.push_back(Text(*number).Text());
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"-12", "-13", "-14", "-15", "-5"}));
}
