/*
 * Loads character and boss models from the data tables and checks that they have what a fighter's
 * model component needs, then exercises that component on placed fighters. The first test
 * instantiates each model by itself, without a fighter. The others go through the fighter's model
 * component: changing characters, turning, finding anchors and starting animations. A change of
 * character finishes some frames after it is asked for, so those tests wait for modelIsInit before
 * they look at the result. The last test only takes a picture.
 */
#include "Data/Tables/Data_Asset.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/Renderer.h"
#include "Fighters/Companions/CompanionYard.h"
#include "Fighters/Companions/G_CharRenderer.h"
#include "Fighters/Companions/G_CharacterModel.h"

#include <set>

namespace {

class G_CharacterModelTest : public CompanionYard {
protected:
    void SetUp() override { LaunchYard(); }
};

TEST_F(G_CharacterModelTest, EveryCharacterAndBossHasAModelWithAnchorsAndAnAnimator) {
    std::vector<std::string> addresses;
    const auto& tables = TAVO_Data::Data_Asset::Instance();
    for (const auto& info : tables.GetCharAll()) addresses.push_back(info.model);
    for (const auto& info : tables.GetBossAll()) addresses.push_back(info.model);
    // A fixed count catches a table that loads short or empty, which the loop below would pass
    // without a word. Adding a character or boss means changing it.
    ASSERT_EQ(addresses.size(), 57u);
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        const auto model = Template::Load(address);
        ASSERT_TRUE(model);
        const Ref<Object> made = model->Instantiate();
        G_CharRenderer& renderer = made->Get<G_CharRenderer>();
        EXPECT_TRUE(renderer.tf_weaponParent);
        EXPECT_TRUE(renderer.tf_ballonParent);
        // The list is filled by this call, so it has to come before the size check.
        renderer.FindRenderers();
        EXPECT_GE(renderer.list_renderer.size(), 5u) << "limbs merged into meshes";
        const Ref<Animator> ani = renderer.Ani();
        ASSERT_TRUE(ani);
        const auto& controller = *ani->Controller();
        for (const char* parameter : {"Move", "FireEnd", "Fire", "Jump", "Roll", "Aim", "Drink"}) {
            // A missing parameter gives a negative index.
            EXPECT_GE(controller.FindParameter(parameter), 0) << parameter;
        }
        // State names are gathered from all layers, because the two looked for below need not be
        // in the same one.
        std::set<std::string> states;
        for (const auto& layer : controller.Layers()) {
            for (const auto& state : layer.states) states.insert(state.name);
        }
        EXPECT_TRUE(states.contains("Move") && states.contains("UpIdle"));
        made->Destroy();
    }
}

TEST_F(G_CharacterModelTest, AModelTakesItsRecordsScaleAndTheLatestCharacterWins) {
    const Ref<G_CharacterState> fighter = Place(NetIdentity::ai, {0, 0, 0}, 0);
    const Ref<G_CharacterModel> model = fighter->mModel;
    const auto& tables = TAVO_Data::Data_Asset::Instance();
    // The table's size is scaled by 0.7 for fighters, so a record of 2 becomes 1.4.
    const float first = tables.GetCharById(0).modelSize * 0.7f;
    EXPECT_NEAR(model->modelSize, first, 1e-5f);
    EXPECT_NEAR(model->tf_model->LocalScale().x, first, 1e-5f);

    model->SetModelCharId(1002, true);  // modelSize 2
    model->SetModelCharId(8, false);    // a respawn's drop-in, asked right after: it wins
    // Asking for a character clears the flag at once, and it is set again when the new model is in
    // place. Without this check the wait below could end on the old model.
    EXPECT_FALSE(model->modelIsInit);
    ASSERT_TRUE(StepUntil([&] { return model->modelIsInit; }));
    // A few more frames give the first request time to finish late, which must not replace the
    // second.
    Step(3);
    EXPECT_NEAR(model->modelSize, tables.GetCharById(8).modelSize * 0.7f, 1e-5f);
    // modelSize holds the target size, while the object's scale starts at 0 because the second
    // argument was false.
    EXPECT_EQ(model->tf_model->LocalScale().x, 0) << "the drop-in grows it from nothing";
    int models = 0;
    // Children of the fighter that carry a renderer component are models, so an old one left
    // behind would make this 2.
    for (const auto& child : fighter->Owner().Children()) models += child->GetComponent<G_CharRenderer>() ? 1 : 0;
    EXPECT_EQ(models, 1) << "the earlier model is gone";

    model->SetModelCharId(1002, true);
    ASSERT_TRUE(StepUntil([&] { return model->modelIsInit; }));
    EXPECT_NEAR(model->modelSize, 1.4f, 1e-5f);
}

TEST_F(G_CharacterModelTest, AimTurnsTheModelAndAnchorsFallBackToTheFighter) {
    const Ref<G_CharacterState> fighter = Place(NetIdentity::ai, {0, 0, 0});
    const Ref<G_CharacterModel> model = fighter->mModel;
    model->SetModelAim(135);
    EXPECT_NEAR(model->GetModelAim(), 135, 0.01f);
    EXPECT_NE(model->GetWeaponParent(), Ref<Object>(fighter->Owner()));
    EXPECT_NE(model->GetBallonParent(), Ref<Object>(fighter->Owner()));
    model->tf_model->Destroy();
    // The destroyed model is gone after a frame. From then on the getters must cope without one:
    // the aim reads 0 and the weapon anchor is the fighter itself.
    Step();
    EXPECT_EQ(model->GetModelAim(), 0);
    EXPECT_EQ(model->GetWeaponParent(), Ref<Object>(fighter->Owner()));
}

TEST_F(G_CharacterModelTest, AFireRequestTriggersAgainOnlyAfterTwoThirdsOfASecond) {
    const Ref<G_CharacterState> fighter = Place(NetIdentity::ai, {0, 0, 0});
    const Ref<G_CharacterModel> model = fighter->mModel;
    model->SetAnimator(G_CharacterModel::AniType::fire);
    // The block lasts about 0.67 s: at 0.3 s the request is still held, and at 0.3 + 0.4 = 0.7 s
    // it has been cleared.
    StepSeconds(0.3f);
    EXPECT_EQ(model->aniType, G_CharacterModel::AniType::fire) << "a second request now is ignored";
    StepSeconds(0.4f);
    EXPECT_EQ(model->aniType, G_CharacterModel::AniType::no) << "the next request triggers";
    model->SetAnimator(G_CharacterModel::AniType::roll);
    StepSeconds(0.1f);
    EXPECT_TRUE(model->Model_Renderer()->Ani()->IsInState("Roll"));
}

TEST_F(G_CharacterModelTest, TheFamiliesLineUp) {
    // A picture of one character of each family and every boss, as the battle camera sees them.
    const auto& tables = TAVO_Data::Data_Asset::Instance();
    std::vector<int> ids;
    // Each family takes five ids in a row, so this picks the first of each: 0, 5, 10 and so on up
    // to 45.
    for (int family = 0; family < 10; ++family) ids.push_back(family * 5);
    for (const auto& boss : tables.GetBossAll()) ids.push_back(boss.id);
    int n = 0;
    for (const int id : ids) {
        // Nine to a row, 2.6 apart: n = 0 stands at x -10.4 and n = 8 at 10.4, both at z 2, and n
        // = 9 starts the second row at z -2.5. Two rows hold 18 fighters; beyond that, places
        // repeat.
        const Vector3 at{(n % 9 - 4) * 2.6f, 0, n < 9 ? 2.0f : -2.5f};
        const Ref<G_CharacterState> fighter = Place(NetIdentity::ai, at, id);
        fighter->mModel->SetModelAim(180);
        ++n;
    }
    // Thirty frames let the models load and settle into their idle pose before the picture is
    // taken.
    Step(30);
    Picture("Companions_Lineup");
}

}  // namespace
