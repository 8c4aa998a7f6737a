#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Widgets/Image.h"
#include "UI/Menu/Chart/ChartFixture.h"
#include "UI/Menu/Chart/UI_Char.h"

using TAVO_Data::Data_Asset;
using TAVO_Data::Data_Player;

namespace {

class UI_CharTest : public ChartFixture {
protected:
    void Open() {
        Chart().ModuleOpen(false);
        Settle();
    }

    Image& Member(int i) const { return ChartAt("Back/CharList/Char" + std::to_string(i)).Get<Image>(); }
    Object& Anchor(int i) const { return ChartAt("Back/CharShow/CharList/Char" + std::to_string(i)); }
    bool StarLit(int i) const {
        return Visible(ChartAt("Back/HomeShow/Level/ListStar/Star" + std::to_string(i) + "/Image"));
    }
    bool Sounding() const {
        const Ref<AudioSource> source = Chart().GetComponent<AudioSource>();
        return source && source->IsPlaying();
    }
    /// Pulls the family pager by `pixels` (up for more than 0) with a slow finger, and lets it settle; notes whether
    /// the module sounded meanwhile.
    void Pull(float pixels) {
        const Vector2 from = WindowCentre(ChartAt("Back/HomeList/Mask"));
        const Vector2 to = from - Vector2(0, pixels);
        constexpr int kFrames = 40;
        heard = false;
        game->Finger(0, Playtest::Touch::down, from);
        StepAndListen();
        for (int i = 1; i <= kFrames; ++i) {
            game->Finger(0, Playtest::Touch::move, Lerp(from, to, static_cast<float>(i) / kFrames));
            StepAndListen();
        }
        game->Finger(0, Playtest::Touch::up, to);
        for (int i = 0; i < kFrames; ++i) StepAndListen();
    }
    void StepAndListen() {
        Step();
        heard = heard || Sounding();
    }
    /// Turns the pager on by whole cards, one swipe each: the pager moves at less than half the finger's pace.
    void Page(int cards) {
        for (int i = 0; i < std::abs(cards); ++i) Pull(cards > 0 ? kSwipe : -kSwipe);
    }
    static constexpr float kSwipe = 300;
    bool heard = false;
};

TEST_F(UI_CharTest, OpensOnTheFirstFamilyWithItsDetailsAndItsMembersGreyUnlessOwned) {
    LaunchChart();
    Open();
    const UI_Char& chart = Chart();
    EXPECT_TRUE(chart.IsInit());
    EXPECT_EQ(chart.GetShowType(), UI_Char::ShowType::home);
    EXPECT_EQ(chart.HomeId(), 0);
    // One card for each family, beside the hidden template.
    EXPECT_EQ(ChartAt("Back/HomeList/Mask/Move").ChildCount(),
              static_cast<int>(Data_Asset::Instance().GetCharHomeAll().size()) + 1);
    EXPECT_FALSE(Visible(ChartAt("Back/HomeList/Mask/Move/Home")));

    EXPECT_EQ(TextOf(ChartAt("Back/Name/Text")), "疾风家族");
    EXPECT_TRUE(Visible(ChartAt("Back/HomeShow")));
    EXPECT_FALSE(Visible(ChartAt("Back/CharShow")));
    EXPECT_TRUE(Visible(ChartAt("Btn_ShowChance/Home")));
    EXPECT_FALSE(Visible(ChartAt("Btn_ShowChance/Char")));
    // A starter is owned: level 0 lights one star, and the ability is the first strength.
    EXPECT_FALSE(Visible(ChartAt("Back/HomeShow/Level/Lock")));
    EXPECT_TRUE(StarLit(0));
    EXPECT_FALSE(StarLit(1));
    EXPECT_FALSE(StarLit(4));
    EXPECT_FALSE(Visible(ChartAt("Back/HomeShow/Power/Lock")));
    EXPECT_EQ(TextOf(ChartAt("Back/HomeShow/Power/Text")), "翻滚冷却时间缩短8%");

    for (int i = 0; i < UI_Char::kMemberMax; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Member(i).GetSprite());
        // Member 0 is the starter.
        EXPECT_EQ(Member(i).material == nullptr, i == 0);
    }
    EXPECT_TRUE(Member(1).material == Chart().mat_charNo);
}

TEST_F(UI_CharTest, MorePicturesOwnedLightMoreStarsAndAStrongerAbility) {
    LaunchChart({1280, 720}, [] {
        Data_Player::Instance().Net_Char_AddById(1, {});
        Data_Player::Instance().Net_Char_AddById(3, {});
    });
    Open();
    EXPECT_TRUE(StarLit(2));
    EXPECT_FALSE(StarLit(3));
    EXPECT_EQ(TextOf(ChartAt("Back/HomeShow/Power/Text")), "翻滚冷却时间缩短16%");
    EXPECT_TRUE(Member(3).material == nullptr);
    EXPECT_TRUE(Member(2).material == Chart().mat_charNo);
}

TEST_F(UI_CharTest, AChartOpenedAgainShowsWhatWasWonMeanwhile) {
    LaunchChart();
    Open();
    ASSERT_TRUE(Member(1).material == Chart().mat_charNo);
    Chart().ModuleClose(false);
    Data_Player::Instance().Net_Char_AddById(1, {});
    Open();
    EXPECT_TRUE(Member(1).material == nullptr);
    EXPECT_TRUE(StarLit(1));
    EXPECT_EQ(TextOf(ChartAt("Back/HomeShow/Power/Text")), "翻滚冷却时间缩短12%");
}

TEST_F(UI_CharTest, PagingToAFamilyWithNothingOwnedShowsTheLockAndTheUnlockLine) {
    LaunchChart();
    Open();
    Step(60);
    ASSERT_FALSE(Sounding());
    const Image& highlight = ChartAt("Back/HomeList/Home/Image").Get<Image>();
    const auto before = highlight.GetSprite();
    Page(1);
    const UI_Char& chart = Chart();
    ASSERT_EQ(chart.HomeId(), 1);
    EXPECT_TRUE(heard);
    EXPECT_EQ(TextOf(ChartAt("Back/Name/Text")), "破甲家族");
    EXPECT_TRUE(Visible(ChartAt("Back/HomeShow/Level/Lock")));
    EXPECT_FALSE(Visible(ChartAt("Back/HomeShow/Level/ListStar")));
    EXPECT_TRUE(Visible(ChartAt("Back/HomeShow/Power/Lock")));
    EXPECT_EQ(TextOf(ChartAt("Back/HomeShow/Power/Text")),
              "解锁获得能力\n命中有护甲的敌人时，每次伤害先减去-6再由护甲吸收（负值即为额外伤害）");
    for (int i = 0; i < UI_Char::kMemberMax; ++i) EXPECT_TRUE(Member(i).material == chart.mat_charNo);
    // The highlight takes the picture of the card it now stands over.
    const Image& card = ChartAt("Back/HomeList/Mask/Move").Children()[2]->Get<Image>("Image");
    EXPECT_NE(highlight.GetSprite(), before);
    EXPECT_EQ(highlight.GetSprite(), card.GetSprite());

    // A short pull that springs back to the same card changes nothing and plays nothing.
    Step(60);
    ASSERT_FALSE(Sounding());
    Pull(kSwipe / 4);
    EXPECT_EQ(chart.HomeId(), 1);
    EXPECT_FALSE(heard);
    Page(-1);
    EXPECT_EQ(chart.HomeId(), 0);
    EXPECT_EQ(TextOf(ChartAt("Back/Name/Text")), "疾风家族");
}

TEST_F(UI_CharTest, TheChartViewTellsHowToGetMissingMembersAndTheShowButtonChangesTheShownCharacter) {
    LaunchChart({1280, 720}, [] { Data_Player::Instance().Net_Char_AddById(2, {}); });
    Open();
    Tap("Btn_ShowChance");
    Settle();
    ASSERT_EQ(Chart().GetShowType(), UI_Char::ShowType::chart);
    EXPECT_FALSE(Visible(ChartAt("Back/HomeShow")));
    EXPECT_TRUE(Visible(ChartAt("Back/CharShow")));
    EXPECT_TRUE(Visible(ChartAt("Btn_ShowChance/Char")));
    // The pictures have glided onto the chart view's anchors.
    for (int i = 0; i < UI_Char::kMemberMax; ++i) {
        EXPECT_LT(Distance(WindowCentre(Member(i).Owner()), WindowCentre(Anchor(i))), 1.0f) << i;
    }

    // 0 is shown in the lobby, 2 is owned, 1 and 3 come from eggs, 4 from a task.
    EXPECT_EQ(Data_Player::Instance().char_show, 0);
    EXPECT_FALSE(Visible(Anchor(0).At("Btn_Show")));
    EXPECT_TRUE(Visible(Anchor(0).At("Shown")));
    EXPECT_FALSE(Visible(Anchor(0).At("Get")));
    EXPECT_TRUE(Visible(Anchor(2).At("Btn_Show")));
    EXPECT_FALSE(Visible(Anchor(2).At("Get")));
    EXPECT_FALSE(Visible(Anchor(1).At("Btn_Show")));
    EXPECT_EQ(TextOf(Anchor(1).At("Get/Text")), "开箱获得");
    const auto task = Data_Asset::Instance().GetTaskById(Data_Asset::Instance().GetCharById(4).get[0].info);
    EXPECT_EQ(TextOf(Anchor(4).At("Get/Text")), Data_Player::Instance().Task_GetInfo(task));

    Tap(WindowCentre(Anchor(2).At("Btn_Show")));
    EXPECT_EQ(Data_Player::Instance().char_show, 2);
    EXPECT_FALSE(Visible(Anchor(2).At("Btn_Show")));
    EXPECT_TRUE(Visible(Anchor(2).At("Shown")));
    EXPECT_TRUE(Visible(Anchor(0).At("Btn_Show")));
    EXPECT_FALSE(Visible(Anchor(0).At("Shown")));
    EXPECT_FALSE(Visible(Anchor(1).At("Btn_Show")));
    EXPECT_FALSE(Visible(Anchor(1).At("Shown")));

    // And back: the pictures return to the home view.
    Tap("Btn_ShowChance");
    Settle();
    EXPECT_EQ(Chart().GetShowType(), UI_Char::ShowType::home);
    const Object& homeAnchor = ChartAt("Back/HomeShow/CharList/Char4");
    EXPECT_LT(Distance(WindowCentre(Member(4).Owner()), WindowCentre(homeAnchor)), 1.0f);
}

TEST_F(UI_CharTest, AMemberWithNoWayToGetItReadsUnknown) {
    // 10 is a starter, whose table entry gives no way to get it: taken away, its place says so.
    LaunchChart({1280, 720}, [] {
        Data_Player& player = Data_Player::Instance();
        std::erase(player.dic_char, 10);
    });
    Open();
    Tap("Btn_ShowChance");
    Page(2);
    ASSERT_EQ(Chart().HomeId(), 2);
    EXPECT_EQ(TextOf(Anchor(0).At("Get/Text")), "未知");
}

}  // namespace
