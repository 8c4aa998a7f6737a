// The guide's steps, its hint areas and its item spawners on a small flat yard (tests/content/scenes/guide/Yard),
// with a hub scene of the test's own so that the end of the guide can be seen.

#include "App/Components.h"
#include "Data/Match/Data_Game.h"
#include "Data/Settings/Data_Build.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Widgets/Label.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"
#include "Level/Guide/G_GuideAreaCtrl.h"
#include "Level/Guide/G_GuideGenItemPos.h"
#include "Level/Guide/G_GuideMgr.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/G_LevelItem.h"
#include "UI/Hud/Panel_TextInfo.h"
#include "UI/Hud/UI_Level.h"
#include "support/EngineTest.h"

#include <stdexcept>
#include <string>

namespace {

constexpr const char* kYard = "guide/Yard";
const Vector3 kStart{0, 0, -20};
const Vector3 kCreatureMark{20, 0, 30};
const Vector3 kBotMark{-30, 0, 30};
const Vector3 kLoopArea{0, 0, -20};
const Vector3 kStayArea{-40, 0, -20};
const Vector3 kTriggerArea{40, 0, -20};
const Vector3 kRifle{-20, 0, -40};
const Vector3 kPistol{-10, 0, -40};
const Vector3 kRounds{20, 0, -40};
const Vector3 kNowhere{0, 0, 40};  // far from every area and spawner

class GuideLevelTest : public EngineTest {
protected:
    GuideLevelTest() {
        components = GameComponents();
        TAVO_Data::Data_Load_Server::Init();
        WriteContent("scenes/Selection.json", R"({"objects": []})");
    }

    /// Opens the yard and runs its first frame: the guide has made the player and taken its first step.
    G_GuideMgr& Open() {
        Scene::Load(kYard);
        Step(2);
        guide_ = Scene::FindComponent<G_GuideMgr>();
        return *guide_;
    }

    G_LevelMgr& Level() const { return *guide_->pLvMgr; }
    G_CharacterState& Player() const { return *Level().MainPlayerState; }
    int Weapons() const { return static_cast<int>(Player().mPack->GetWeaponAll().size()); }

    /// Moves the player there, as a walk would, and lets the frame see it.
    void PutPlayer(Vector3 at) {
        Level().Obj_SetPos(Player(), at);
        Step();
    }

    /// The information line's text; empty while it is closed.
    static std::string Hint() {
        const Ref<Panel_TextInfo> panel = Scene::FindComponent<UI_Level>()->panelTextInfo;
        if (!panel->IsOpen()) return "";
        return panel->Show()->Get<Label>("Back/Text").PlainText();
    }

    static std::vector<Ref<B_Item>> LyingAt(Vector3 at) {
        std::vector<Ref<B_Item>> near;
        for (const Ref<B_Item>& item : Scene::FindComponent<G_LevelItem>()->GetLevelItemLandAll()) {
            if (Distance(Flat(item->Owner().Position()), Flat(at)) < 0.1f) near.push_back(item);
        }
        return near;
    }

    static void Fell(G_CharacterState& fighter) { fighter.SetHP(0); }

    static Object& Root(std::string_view name) {
        for (const auto& root : Scene::Roots()) {
            if (root->Name() == name) return *root;
        }
        throw std::runtime_error("the yard has no " + std::string(name));
    }

    bool InYard() const { return Scene::Name() == kYard; }

    Ref<G_GuideMgr> guide_;
};

TEST_F(GuideLevelTest, TheStepsLeadFromTheWeaponsThroughThreeCreaturesAndOneBotToTheHub) {
    G_GuideMgr& guide = Open();
    G_LevelMgr& level = Level();
    EXPECT_EQ(level.pGuideMgr.Get(), &guide);
    ASSERT_TRUE(level.MainPlayerState);
    // On the ground below its mark, and the only player so far.
    EXPECT_LT(Distance(Player().Owner().Position(), kStart), 0.01f);
    EXPECT_EQ(Player().Identity, NetIdentity::owner);
    EXPECT_EQ(level.PlayerNow, 1);

    // The knife alone doesn't move the guide on; two weapons picked up beside it do.
    EXPECT_EQ(guide.GuideStep, 1);
    Step();
    EXPECT_EQ(guide.GuideStep, 2);
    PutPlayer(kRifle);
    ASSERT_TRUE(StepUntil([&] { return Weapons() == 2; }, 1));
    StepSeconds(1);
    EXPECT_EQ(guide.GuideStep, 2);
    PutPlayer(kPistol);
    ASSERT_TRUE(StepUntil([&] { return guide.GuideStep == 3; }, 1));
    EXPECT_EQ(Weapons(), 3);

    // One creature a frame, three in all, in the boss list.
    for (size_t made = 1; made <= 3; ++made) {
        Step();
        ASSERT_EQ(guide.WildEmList.size(), made);
    }
    EXPECT_EQ(guide.GuideStep, 4);
    ASSERT_EQ(level.list_boss.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const G_CharacterState& creature = *guide.WildEmList[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(level.list_boss[i].Get(), &creature);
        EXPECT_EQ(creature.Identity, NetIdentity::boss);
        EXPECT_EQ(creature.CharId, 1003);
        EXPECT_EQ(creature.NetId, level.PlayerMax + static_cast<int>(i));
        const Vector3 at = creature.Owner().Position();
        EXPECT_EQ(at.y, 0);
        EXPECT_LE(std::abs(at.x - kCreatureMark.x), 10);
        EXPECT_LE(std::abs(at.z - kCreatureMark.z), 10);
    }
    EXPECT_EQ(level.PlayerNow, 1);  // creatures are no players

    // The stage ends with the last creature, and the way on opens 2.5 s later.
    Fell(*guide.WildEmList[0]);
    Fell(*guide.WildEmList[2]);
    Step();
    EXPECT_EQ(guide.GuideStep, 4);
    EXPECT_EQ(guide.WildEmList.size(), 1u);
    Fell(*guide.WildEmList[0]);
    Step();
    EXPECT_EQ(guide.GuideStep, 5);
    StepSeconds(2.4f);
    EXPECT_EQ(guide.GuideStep, 5);
    StepSeconds(0.2f);
    EXPECT_EQ(guide.GuideStep, 6);
    // It waits for the player to walk into the area that moves it on.
    StepSeconds(3);
    EXPECT_EQ(guide.GuideStep, 6);
    EXPECT_EQ(guide.DelayCT, 0);

    PutPlayer(kTriggerArea);
    EXPECT_EQ(guide.GuideStep, 7);
    Step();
    EXPECT_EQ(guide.GuideStep, 8);
    ASSERT_EQ(guide.AIEmList.size(), 1u);
    const Ref<G_CharacterState> bot = guide.AIEmList[0];
    EXPECT_EQ(bot->Identity, NetIdentity::ai);
    EXPECT_EQ(bot->NetId, 1);
    EXPECT_FALSE(bot->PlayerName.empty());
    ASSERT_EQ(level.AIPlayers.size(), 1u);
    EXPECT_EQ(level.AIPlayers[0].Get(), bot.Get());
    EXPECT_EQ(level.PlayerNow, 2);
    const Vector3 botAt = bot->Owner().Position();
    EXPECT_EQ(botAt.y, 0);
    EXPECT_LE(std::abs(botAt.x - kBotMark.x), 5);
    EXPECT_LE(std::abs(botAt.z - kBotMark.z), 5);

    // One bot only, and the hub 2.5 s after it falls.
    StepSeconds(1);
    EXPECT_EQ(guide.AIEmList.size(), 1u);
    Fell(*bot);
    Step();
    EXPECT_EQ(guide.GuideStep, 9);
    StepSeconds(2.4f);
    EXPECT_TRUE(InYard());
    EXPECT_EQ(guide.GuideStep, 9);
    // Step 10 opens the hub in the frame that reaches it; the guide is gone with its scene.
    StepSeconds(0.2f);
    EXPECT_EQ(Scene::Name(), "Selection");
}

TEST_F(GuideLevelTest, AGuideWithoutItsMarksIsOneFaultAndStandsStill) {
    Open();
    const Ref<Object> lost = Spawn(R"({"name": "Guide_NoMarks", "components": {"G_GuideMgr": {}}})");
    ExpectFaults(1);
    EXPECT_TRUE(log.Contains("has no mark PlayerStTran"));
    StepSeconds(1);
    ExpectFaults(0);
    EXPECT_EQ(lost->Get<G_GuideMgr>().GuideStep, 0);
    EXPECT_EQ(Level().pGuideMgr.Get(), guide_.Get());
}

TEST_F(GuideLevelTest, TheHubOpensTwoSecondsAfterThePlayerFallsWhateverTheStep) {
    for (const int step : {2, 8}) {
        SCOPED_TRACE(step);
        G_GuideMgr& guide = Open();
        Step();
        if (step == 8) {
            guide.GuideStep = 7;
            Step();
        }
        ASSERT_EQ(guide.GuideStep, step);
        Fell(Player());
        Player().Net_State_ToDead({}, -1, false);
        StepSeconds(1.9f);
        EXPECT_TRUE(InYard());
        EXPECT_EQ(guide.GuideStep, step);
        StepSeconds(0.2f);
        EXPECT_EQ(Scene::Name(), "Selection");
    }
}

TEST_F(GuideLevelTest, SpawnersLayOutTheirItemOnceOrAgainTwoSecondsAfterEachPickUp) {
    Open();
    const std::vector<Ref<B_Item>> rifle = LyingAt(kRifle);
    const std::vector<Ref<B_Item>> rounds = LyingAt(kRounds);
    ASSERT_EQ(rifle.size(), 1u);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rifle[0]->ItemId(), 1001);
    EXPECT_EQ(rifle[0]->Owner().Position().y, 0.5f);  // on the ground, as every item lies
    ASSERT_TRUE(rifle[0]->tray);
    EXPECT_TRUE(rifle[0]->tray->Owner().IsActiveInScene());
    EXPECT_TRUE(rifle[0]->tray->isShow);

    // Once: taken, and never laid out again.
    PutPlayer(kRifle);
    ASSERT_TRUE(StepUntil([&] { return rifle[0]->state == B_Item::State::hand; }, 1));
    PutPlayer(kNowhere);
    StepSeconds(5);
    EXPECT_TRUE(LyingAt(kRifle).empty());

    // Again: a new item with a new level id 2 s after each pick-up, not before.
    int lastId = rounds[0]->levelId;
    for (int pickUp = 0; pickUp < 2; ++pickUp) {
        SCOPED_TRACE(pickUp);
        PutPlayer(kRounds);
        ASSERT_TRUE(StepUntil([&] { return LyingAt(kRounds).empty(); }, 1));
        PutPlayer(kNowhere);
        StepSeconds(1.8f);
        EXPECT_TRUE(LyingAt(kRounds).empty());
        StepSeconds(0.3f);
        const std::vector<Ref<B_Item>> next = LyingAt(kRounds);
        ASSERT_EQ(next.size(), 1u);
        EXPECT_GT(next[0]->levelId, lastId);
        EXPECT_EQ(next[0]->Owner().Get<G_Item_Bullet>().num, 30);
        lastId = next[0]->levelId;
    }
    const Ref<G_Item_Bullet>* stack = Player().mPack->list_bullet.Find(2001);
    ASSERT_TRUE(stack);
    EXPECT_EQ((*stack)->num, 60);
}

TEST_F(GuideLevelTest, ASpawnerOfAnItemThatNoTableHoldsSaysSoOnceAndStops) {
    Open();
    const Ref<Object> bad = Spawn(R"({"name": "Gen_Nothing", "position": [30, 0, 0],
                  "components": {"G_GuideGenItemPos": {"Type": "weapon", "ItemID": 1500}}})");
    StepSeconds(5);
    EXPECT_TRUE(bad->Get<G_GuideGenItemPos>().bLock);
    EXPECT_EQ(log.Count("makes no item of id 1500"), 1);
    EXPECT_TRUE(LyingAt({30, 0, 0}).empty());
}

TEST_F(GuideLevelTest, AnAreaCyclesItsHintsWhileThePlayerStaysAndClosesThemWhenItLeaves) {
    Open();
    // The player starts inside the cycling area: A for 3 s, then B for 3 s, then A again.
    StepSeconds(1);
    EXPECT_EQ(Hint(), "A");
    StepSeconds(3);
    EXPECT_EQ(Hint(), "B");
    StepSeconds(3);
    EXPECT_EQ(Hint(), "A");
    PutPlayer(kNowhere);
    Step();
    EXPECT_EQ(Hint(), "");
}

TEST_F(GuideLevelTest, PlayedWithKeyboardAndMouseAnAreaCyclesItsKeyboardHints) {
    TAVO_Data::Data_Build::Instance().control[TAVO_Data::BuildControl::KeyMouse] = true;
    Open();
    StepSeconds(1);
    EXPECT_EQ(Hint(), "a");
    StepSeconds(3);
    EXPECT_EQ(Hint(), "b");
    StepSeconds(3);
    EXPECT_EQ(Hint(), "a");
}

TEST_F(GuideLevelTest, AHintThatStaysIsNotClosedByTheTimerOfACyclingOneBeforeIt) {
    Open();
    StepSeconds(1);
    ASSERT_EQ(Hint(), "A");
    // Out of the cycling area, whose hint had 2 s left, and into the one that keeps its hint.
    PutPlayer(kStayArea);
    Step();
    EXPECT_EQ(Hint(), "stay");
    StepSeconds(4);
    EXPECT_EQ(Hint(), "stay");
}

TEST_F(GuideLevelTest, AnAreaOutsideItsStepsLeavesItsHintAndNeitherShowsNorClosesOne) {
    G_GuideMgr& guide = Open();
    PutPlayer(kStayArea);
    Step();
    ASSERT_EQ(Hint(), "stay");
    // Beyond its last step the area does nothing: its hint stays, also once the player has left.
    guide.GuideStep = 3;
    StepSeconds(1);
    EXPECT_EQ(Hint(), "stay");
    PutPlayer(kNowhere);
    StepSeconds(1);
    EXPECT_EQ(Hint(), "stay");
}

TEST_F(GuideLevelTest, AnAreaSetsTheStepOnceAndOnlyDuringItsSteps) {
    G_GuideMgr& guide = Open();
    const G_GuideAreaCtrl& trigger = Root("Hint_Trigger").Get<G_GuideAreaCtrl>();
    Step();
    PutPlayer(kTriggerArea);
    StepSeconds(1);
    EXPECT_EQ(guide.GuideStep, 2);
    EXPECT_FALSE(trigger.IsTirgger);
    EXPECT_EQ(Hint(), "");

    guide.GuideStep = 6;
    Step();
    EXPECT_EQ(guide.GuideStep, 7);
    EXPECT_TRUE(trigger.IsTirgger);
    EXPECT_EQ(Hint(), "go");
    // Back in its step, the area has done its work.
    guide.GuideStep = 6;
    StepSeconds(1);
    EXPECT_EQ(guide.GuideStep, 6);
}

TEST_F(GuideLevelTest, TheFirstFrameTurnsTheAreaLightOffAndTheViewLightsShadowsOn) {
    G_GuideMgr& guide = Open();
    const Ref<G_CameraRenderCtrl> render = guide.pLvMgr->CamRenderCtrl();
    ASSERT_TRUE(render && render->CombineFinal && render->ViewLight);
    EXPECT_FLOAT_EQ(render->CombineFinal->GetFloat("_AreaLightMark"), 0);
    EXPECT_EQ(render->ViewLight->GetShadows(), Light::Shadows::hard);
}

}  // namespace
