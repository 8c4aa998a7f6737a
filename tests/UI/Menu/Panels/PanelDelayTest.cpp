/*
 * Checks the waiting overlay, its notices and the coin label by stepping time to just before and
 * just after each deadline. PanelShow opens a wait, which ends by its time-out or by
 * ShowDelayResult; a text given there also leaves a notice under Result. ShowDelayResult1 works on
 * a separate notice, Result1, with its own hiding time. The coin test changes the balance in
 * Data_Player and reads the label, also after a second launch.
 */
#include "Data/Player/Data_Player.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Menu/Panels/Panel_Coin.h"
#include "UI/Menu/Panels/Panel_Delay.h"
#include "UI/Menu/Panels/PanelsFixture.h"

using namespace TAVO_Data;

namespace {

class PanelDelayTest : public PanelsFixture {
protected:
    Panel_Delay& Overlay() const { return Panel_Delay::Instance(); }
    bool Waiting() const { return Visible<Panel_Delay>("Show") && Visible<Panel_Delay>("Back"); }
    /// The notices made so far, the hidden template first.
    std::vector<Object*> Notices() const {
        // The pointers are borrowed from the child list; the notices still belong to their parent.
        std::vector<Object*> notices;
        for (const auto& child : PartOf<Panel_Delay>("Result").Children()) notices.push_back(child.get());
        return notices;
    }
};

TEST_F(PanelDelayTest, AWaitWithATimeOutCallsBackOnceAfterItsDelayAndCloses) {
    LaunchPanels();
    EXPECT_FALSE(Waiting());
    int timedOut = 0;
    Overlay().PanelShow(true, 8, Callback<>::Unowned([&] { ++timedOut; }));
    EXPECT_TRUE(Overlay().IsOpen());
    Step();
    EXPECT_TRUE(Waiting());
    // With the single step before it this stays just under 8 seconds; the next 0.3 carry it to
    // about 8.1, past the time-out.
    StepSeconds(7.8f);
    EXPECT_EQ(timedOut, 0);
    EXPECT_TRUE(Waiting());
    StepSeconds(0.3f);
    EXPECT_EQ(timedOut, 1);
    EXPECT_FALSE(Waiting());
    // Longer than a whole delay, so a timer that started again would call back a second time.
    StepSeconds(9);
    EXPECT_EQ(timedOut, 1);

    // Without a time-out it waits until the screen ends it.
    Overlay().PanelShow(false, 8, Callback<>::Unowned([&] { ++timedOut; }));
    StepSeconds(9);
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(timedOut, 1);
    Overlay().ShowDelayResult("");
    Step();
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(log.Contains("Panel_Delay ShowDelayResult"));
}

TEST_F(PanelDelayTest, ANoticeStandsForASecondRisesAndFadesForOneAndIsKeptForTheNext) {
    LaunchPanels();
    Overlay().PanelShow(false, 0, {});
    Overlay().ShowDelayResult("已保存");
    EXPECT_FALSE(Overlay().IsOpen());
    // The hidden template and one notice. The reference taken below stays good because a finished
    // notice is hidden and kept, not destroyed.
    ASSERT_EQ(Notices().size(), 2u);
    Object& notice = *Notices()[1];
    const Color back = notice.Get<Image>().GetColor();
    EXPECT_TRUE(notice.IsActiveInScene());
    EXPECT_EQ(TextOf(notice.At("Text")), "已保存");

    // The three steps add up to 0.9, 1.4 and 2.1 seconds: still standing, partway through the
    // fade, and past its end.
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(notice.Get<WidgetRect>().anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(notice.Get<Image>().GetColor().a, back.a);
    StepSeconds(0.5f);
    const float risen = notice.Get<WidgetRect>().anchoredPosition.y;
    EXPECT_GT(risen, 0);
    EXPECT_LE(risen, 50);
    EXPECT_LT(notice.Get<Label>("Text").GetColor().a, 1);
    EXPECT_LT(notice.Get<Image>().GetColor().a, back.a);
    StepSeconds(0.7f);
    EXPECT_FALSE(notice.IsActiveInScene());
    // The count covers notices on show, so it drops to 0 although the object remains a child.
    EXPECT_EQ(Overlay().NoticeCount(), 0);

    // The next notice takes the same object, back at its place and colours; two at once need a second one.
    Overlay().ShowDelayResult("金币不足");
    Overlay().ShowDelayResult("再试一次");
    // The template, the reused notice and a new one, since the first is busy when the second text
    // comes.
    ASSERT_EQ(Notices().size(), 3u);
    EXPECT_EQ(TextOf(notice.At("Text")), "金币不足");
    EXPECT_FLOAT_EQ(notice.Get<WidgetRect>().anchoredPosition.y, 0);
    EXPECT_EQ(notice.Get<Image>().GetColor(), back);
    EXPECT_EQ(Overlay().NoticeCount(), 2);
}

TEST_F(PanelDelayTest, TheFixedNoticeHides1Point8SecondsAfterItsLastShowing) {
    LaunchPanels();
    Overlay().ShowDelayResult1("服务器维护中");
    EXPECT_TRUE(Visible<Panel_Delay>("Result1"));
    EXPECT_EQ(TextOf(PartOf<Panel_Delay>("Result1/Obj/Text")), "服务器维护中");
    StepSeconds(1);
    Overlay().ShowDelayResult1("仍在维护");
    // Now 2.5 seconds after the first text but 1.5 after the second, so it shows only if the
    // second call restarted the time. Another 0.4 makes 1.9, past the 1.8.
    StepSeconds(1.5f);
    EXPECT_TRUE(Visible<Panel_Delay>("Result1"));
    StepSeconds(0.4f);
    EXPECT_FALSE(Visible<Panel_Delay>("Result1"));
    // An empty text only closes the overlay.
    Overlay().ShowDelayResult1("");
    Step();
    EXPECT_FALSE(Visible<Panel_Delay>("Result1"));
}

TEST_F(PanelDelayTest, TheCoinLabelFollowsTheBalance) {
    LaunchPanels();
    const Object& num = PartOf<Panel_Coin>("Num");
    EXPECT_EQ(TextOf(num), "0");
    Data_Player::Instance().Coin().Local_Coin_Set(1250);
    EXPECT_EQ(TextOf(num), "1250");
    // 1250 - 2000 would be -750; the balance stops at 0.
    Data_Player::Instance().Coin().Net_Coin_Add(-2000, {});
    EXPECT_EQ(TextOf(num), "0");

    // A label placed in a later scene starts at the balance of the run.
    Data_Player::Instance().Coin().Local_Coin_Set(480);
    // The second launch builds a new label, while the balance lives on in the Data_Player
    // instance.
    LaunchPanels();
    EXPECT_EQ(TextOf(PartOf<Panel_Coin>("Num")), "480");
}

}  // namespace
