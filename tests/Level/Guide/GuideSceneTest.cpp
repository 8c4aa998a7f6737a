// The guide island as the game opens it: built in order, its marks and items on open walkable ground, hints that
// never take the line from one another, a way on from every step, and a hint line and a skip button clear of the
// HUD on every screen shape.

#include "App/Components.h"
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Widgets/ControlList.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Guide/G_GuideAreaCtrl.h"
#include "Level/Guide/G_GuideGenItemPos.h"
#include "Level/Guide/G_GuideMgr.h"
#include "Level/Scenery/G_PathArea.h"
#include "playtest/GameTest.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kGuide = "GameField_Guide";
constexpr int kLastStep = 10;
/// How far the creatures and the bot may stand from their marks along x and along z.
constexpr float kCreatureSpread = 10;
constexpr float kBotSpread = 5;
/// A point counts as open ground when the mesh lies this near below it.
constexpr float kOnMesh = 0.3f;
/// The shortest target that a thumb hits without a second try, in pixels of a 720 high screen.
constexpr float kThumbPixels = 60;
/// Three boars bring down a player who doesn't fight back well within this.
constexpr float kBoarsKillWithin = 90;

template <class T>
std::vector<Ref<T>> All() {
    std::vector<Ref<T>> found;
    for (const auto& root : Scene::Roots()) {
        const std::vector<Ref<T>> under = root->GetComponentsInTree<T>();
        found.insert(found.end(), under.begin(), under.end());
    }
    return found;
}

bool OnOpenGround(Vector3 at) {
    const std::optional<NavHit> ground = NavMesh::Sample(at, 1);
    return ground && Distance(Flat(ground->position), Flat(at)) < kOnMesh;
}

class GuideSceneTest : public EngineTest {
protected:
    GuideSceneTest() {
        components = GameComponents();
        TAVO_Data::Data_Load_Server::Init();
    }

    G_GuideMgr& Open() {
        Scene::Load(kGuide);
        Step(2);
        return *Scene::FindComponent<G_GuideMgr>();
    }

    /// The map area that a fighter standing there thinks in.
    static std::string AreaAt(Vector3 at) {
        const Ref<G_PathArea> area = G_AI_MapDataMgr::Instance()->CheckArea(at);
        return area ? area->Owner().Name() : "";
    }
};

TEST_F(GuideSceneTest, TheIslandBuildsInOrderWithThePlayerAtItsMarkAndEveryPlaceOnOpenGround) {
    G_GuideMgr& guide = Open();
    std::vector<std::string> roots;
    for (const auto& root : Scene::Roots()) roots.push_back(root->Name());
    const auto at = [&](const std::string& name) { return std::find(roots.begin(), roots.end(), name); };
    ASSERT_NE(at("Guide"), roots.end());
    EXPECT_LT(at("RenderCtrl"), at("LevelMgr"));
    EXPECT_LT(at("UI_Level"), at("LevelMgr"));
    EXPECT_LT(at("LevelMgr"), at("Guide"));

    ASSERT_TRUE(guide.pLvMgr->MainPlayerState);
    EXPECT_LT(Distance(guide.pLvMgr->MainPlayerState->Owner().Position(), Flat(guide.PlayerStTran->Position())), 0.01f);
    EXPECT_TRUE(OnOpenGround(guide.PlayerStTran->Position()));
    for (const Ref<G_GuideGenItemPos>& spawner : All<G_GuideGenItemPos>()) {
        SCOPED_TRACE(spawner->Owner().Name());
        EXPECT_TRUE(OnOpenGround(spawner->Owner().Position()));
        EXPECT_TRUE(spawner->RelateItem);
    }
    // The creatures and the bot are put down wherever their two draws fall, with no look at the mesh: the whole
    // square round each mark is open ground, in the map area where they are to think.
    struct Stage {
        Vector3 mark;
        float spread;
        const char* area;
    };
    for (const Stage& stage : {Stage{guide.WildEmTran->Position(), kCreatureSpread, "Pen"},
                               Stage{guide.EmTran->Position(), kBotSpread, "Arena"}}) {
        SCOPED_TRACE(stage.area);
        for (float dx = -stage.spread; dx <= stage.spread; dx += 1) {
            for (float dz = -stage.spread; dz <= stage.spread; dz += 1) {
                const Vector3 p = stage.mark + Vector3(dx, 0, dz);
                EXPECT_TRUE(OnOpenGround(p)) << "at " << p.x << ", " << p.z;
                EXPECT_EQ(AreaAt(p), stage.area) << "at " << p.x << ", " << p.z;
            }
        }
    }
    // And the road leads from the start to the arena.
    const std::vector<Vector3> way = NavMesh::FindPath(guide.PlayerStTran->Position(), guide.EmTran->Position());
    ASSERT_FALSE(way.empty());
    EXPECT_LT(Distance(Flat(way.back()), Flat(guide.EmTran->Position())), kOnMesh);
}

TEST_F(GuideSceneTest, ANewAccountThatHasNoNameYetIsCalledYouOverItsFighterAndInTheHud) {
    ASSERT_TRUE(TAVO_Data::Data_Player::Instance().PlayerName_Get().empty());
    const G_GuideMgr& guide = Open();
    EXPECT_EQ(guide.pLvMgr->MainPlayerState->PlayerName, "你") << "over the head and in the kill feed";
    std::vector<std::string> shown;
    for (const ControlInfo& control : ControlList::List()) {
        if (control.text == "你") shown.push_back(control.path);
    }
    EXPECT_THAT(shown, ::testing::Contains(::testing::HasSubstr("MyInfo"))) << "the team strip";
    EXPECT_TRUE(TAVO_Data::Data_Player::Instance().PlayerName_Get().empty()) << "the hub still asks for one";
}

TEST_F(GuideSceneTest, HintsOfOneStepNeverOverlapAndTheWaitingStepHasItsWayOn) {
    Open();
    const std::vector<Ref<G_GuideAreaCtrl>> areas = All<G_GuideAreaCtrl>();
    ASSERT_FALSE(areas.empty());
    bool wayOn = false;
    for (size_t i = 0; i < areas.size(); ++i) {
        const G_GuideAreaCtrl& a = *areas[i];
        SCOPED_TRACE(a.Owner().Name());
        EXPECT_FALSE(a.DisplayWords.empty());
        EXPECT_LE(0, a.ActiveIdx.x);
        EXPECT_LE(a.ActiveIdx.x, a.ActiveIdx.y);
        EXPECT_LE(a.ActiveIdx.y, kLastStep);
        if (a.LoopWords) {
            EXPECT_GT(a.DisplayTime, 0);
        }
        // A player with keyboard and mouse never reads of sticks or of pressing the screen.
        const auto touchOnly = [](const std::string& words) {
            return words.find("摇杆") != std::string::npos || words.find("屏幕") != std::string::npos ||
                   words.find("按钮") != std::string::npos;
        };
        const bool namesTouch = std::any_of(a.DisplayWords.begin(), a.DisplayWords.end(), touchOnly);
        EXPECT_TRUE(!namesTouch || !a.KeyMouseWords.empty()) << "no keyboard-and-mouse wording";
        EXPECT_TRUE(std::none_of(a.KeyMouseWords.begin(), a.KeyMouseWords.end(), touchOnly));
        wayOn = wayOn || (a.IsTirggerStep && a.ActiveIdx.x <= 6 && 6 <= a.ActiveIdx.y && a.RelateStep == 7);
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const G_GuideAreaCtrl& b = *areas[j];
            const bool sameStep = a.ActiveIdx.x <= b.ActiveIdx.y && b.ActiveIdx.x <= a.ActiveIdx.y;
            if (!sameStep) continue;
            EXPECT_GE(Distance(a.Owner().Position(), b.Owner().Position()), a.ChackRadius + b.ChackRadius)
                << "overlaps " << b.Owner().Name();
        }
    }
    EXPECT_TRUE(wayOn) << "nothing moves the guide on from the step that waits for an area";
}

TEST_F(GuideSceneTest, TheTrainingBotWantsToAttackWheneverItMay) {
    G_GuideMgr& guide = Open();
    guide.GuideStep = 7;
    StepSeconds(0.5f);
    ASSERT_EQ(guide.AIEmList.size(), 1u);
    const Ref<G_AI_CharacterCtrl> brain = guide.AIEmList[0]->mAICtrl;
    ASSERT_TRUE(brain);
    EXPECT_EQ(brain->AttRate, 100);
}

std::string Where(const Rect& r) {
    return " at (" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") size (" + std::to_string(r.size.x) +
           ", " + std::to_string(r.size.y) + ")";
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

TEST_F(GuideSceneTest, APlayerWhoStandsAmongTheBoarsFallsAndTheHubOpens) {
    WriteContent("scenes/Selection.json", R"({"objects": []})");
    G_GuideMgr& guide = Open();
    G_LevelMgr& level = *guide.pLvMgr;
    // As if two guns had been picked up; the player then stands still in the middle of the pen.
    guide.GuideStep = 3;
    Step();
    level.Obj_SetPos(*level.MainPlayerState, guide.WildEmTran->Position());
    const Ref<G_CharacterState> player = level.MainPlayerState;
    ASSERT_TRUE(StepUntil([&] { return !player || player->HP <= 0; }, kBoarsKillWithin)) << "the boars left it alone";
    const float fellAt = Time::Now();
    ASSERT_TRUE(StepUntil([] { return Scene::Name() == "Selection"; }, 3));
    EXPECT_NEAR(Time::Now() - fellAt, 2, 0.1f);
}

/// One screen shape a test: the HUD's scale is an option that the first run of a data folder stores for its shape.
class GuideScreenTest : public GameTest, public ::testing::WithParamInterface<Vector2Int> {};

TEST_P(GuideScreenTest, TheHintLineAndTheSkipButtonKeepClearOfTheHud) {
    options.game.size = GetParam();
    Launch(kGuide);
    const auto hint = [] {
        for (const ControlInfo& control : ControlList::List()) {
            if (control.path.find("Panel_TextInfo/Show/Back/Text") != std::string::npos) return control;
        }
        return ControlInfo{};
    };
    ASSERT_TRUE(StepUntil([&] { return !hint().text.empty(); }, 2));
    const auto keepsClear = [&] {
        Rect skip;
        for (const ControlInfo& control : ControlList::List()) {
            if (control.call == "OnSkip") skip = control.rect;
        }
        EXPECT_GE(skip.size.y, kThumbPixels);
        const Rect line = hint().rect;
        for (const ControlInfo& control : ControlList::List()) {
            const bool itself = control.path.find("Panel_TextInfo") != std::string::npos;
            // The sticks' areas show nothing until a finger lands, and the line lets touches through.
            const bool stickArea = control.component == "UI_Input_DirFree";
            if (itself || stickArea || control.rect.size.x <= 0) continue;
            EXPECT_FALSE(Overlap(line, control.rect)) << "the hint line covers " << control.path << Where(control.rect);
            if (control.path.find("Btn_Skip") == std::string::npos) {
                EXPECT_FALSE(Overlap(skip, control.rect))
                    << "the skip button covers " << control.path << Where(control.rect);
            }
        }
    };
    keepsClear();

    // With a gun in hand the HUD shows more: its rounds, the reload button. The player is put on the armoury's rifle
    // and its rounds, and takes the rifle in hand as a player does, with a tap on its slot.
    G_LevelMgr& level = *Scene::FindComponent<G_LevelMgr>();
    G_CharacterState& player = *level.MainPlayerState;
    for (const Ref<G_GuideGenItemPos>& spawner : All<G_GuideGenItemPos>()) {
        if (spawner->ItemID != 1001 && spawner->ItemID != 2001) continue;
        level.Obj_SetPos(player, spawner->Owner().Position());
        StepSeconds(0.2f);
    }
    ASSERT_EQ(player.mPack->GetWeaponAll().size(), 2u);
    Tap("Weapons/Slot1");
    StepSeconds(0.5f);
    ASSERT_EQ(player.mPack->weaponActive, 1);
    ASSERT_TRUE(StepUntil([&] { return !hint().text.empty(); }, 5));
    keepsClear();
}

INSTANTIATE_TEST_SUITE_P(Shapes, GuideScreenTest,
                         ::testing::Values(Vector2Int(1280, 720), Vector2Int(1560, 720), Vector2Int(960, 720)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x720"; });

}  // namespace
