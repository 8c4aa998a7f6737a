/*
 * Checks the team editor mainly by touch, reading the result from the profile's three team ids,
 * from the parent that an icon hangs under and from the editor's touch step, which is 0 at rest
 * and 1 while an icon is carried. A test launches the chart scene, often with extra characters
 * owned beforehand, opens the editor and then drags, taps or closes it. The team starts as 0, 10,
 * 20, so a drop on place 1 or 2 pushes out 10 or 20.
 */
#include "Data/Player/Data_Player.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_PointerIn.h"
#include "UI/Menu/Chart/ChartFixture.h"
#include "UI/Menu/Chart/PanelChild_TeamInfo.h"
#include "UI/Menu/Chart/Panel_Team.h"

using TAVO_Data::Data_Player;

namespace {

/// Owns these besides the starters 0, 10 and 20, which are the team.
void Own(std::initializer_list<int> ids) {
    for (const int id : ids) Data_Player::Instance().Net_Char_AddById(id, {});
}

class Panel_TeamTest : public ChartFixture {
protected:
    void Open() {
        Team().PanelShow();
        Settle();
    }

    /// The card of a family, found by its name.
    Object& Card(std::string_view name) const {
        // Inactive children are passed over, so a hidden card can't be taken for the one that is
        // sought.
        for (const auto& card : TeamAt("Back/HomeList/Move").Children()) {
            if (card->IsActive() && card->Get<Label>("Title/Text").GetText() == name) return *card;
        }
        // Records the failure but still returns an object, because the caller needs a valid
        // reference and the test runs on.
        ADD_FAILURE() << "no card for " << name;
        return TeamAt("Back/HomeList/Move/Home");
    }
    /// The icon of a character, wherever it is.
    Object& Icon(int charId) const {
        const Ref<UI_PointerIn> icon = Team().IconOf(charId);
        if (!icon) ADD_FAILURE() << "no icon for " << charId;
        // With no icon the editor's own object stands in, so that the checks after the failure
        // have something to read.
        return icon ? icon->Owner() : Team().Owner();
    }
    Object& Slot(int index) const { return TeamAt("Back/Team/List/Char" + std::to_string(index)); }
    /// Whether an icon stands in a slot, or in its card's list.
    bool InSlot(int charId, int index) const { return Icon(charId).Parent().Get() == &Slot(index).At("Show"); }
    // Goes by the parent's name alone, so the list of any card counts; a test that cares which
    // card compares the parent with that card's list.
    bool InList(int charId) const { return Icon(charId).Parent()->Name() == "CharList"; }

    void Finger(Playtest::Touch touch, Vector2 at) {
        // Uses finger 0 throughout and runs one frame per event, so a check right after a call
        // sees that event handled. Down, moves and up must come in this order to form one gesture.
        game->Finger(0, touch, at);
        Step();
    }
};

TEST_F(Panel_TeamTest, ACharacterPulledSidewaysAndDroppedOnAPlaceJoinsTheTeam) {
    LaunchChart({1280, 720}, [] { Own({1}); });
    Open();
    ASSERT_TRUE(InList(1));
    EXPECT_TRUE(InSlot(0, 0));
    EXPECT_TRUE(InSlot(10, 1));
    EXPECT_TRUE(InSlot(20, 2));
    // Of the Gale family 1 is out of the team; the rockets' only owned member is in it.
    EXPECT_FALSE(Visible(Card("疾风家族").At("AllReady")));
    EXPECT_TRUE(Visible(Card("火箭家族").At("AllReady")));

    StepSeconds(1);  // the opening sound is over
    // Place 1 holds character 10, so 0, 10, 20 becomes 0, 1, 20. Both marks then flip: the Gale
    // family's owned 0 and 1 are all in the team, while 10 is out of it again.
    Drag(WindowCentre(Icon(1)), WindowCentre(Slot(1)), 40);
    EXPECT_EQ(Data_Player::Instance().Char_GetUse(), (std::array<int, 3>{0, 1, 20}));
    EXPECT_EQ(Team().TouchStep(), 0);
    Step(2);
    const Ref<AudioSource> sound = Team().GetComponent<AudioSource>();
    EXPECT_TRUE(sound && sound->IsPlaying());
    Settle();
    EXPECT_TRUE(InSlot(1, 1));
    EXPECT_EQ(Icon(1).Get<WidgetRect>("Icon").Size(), Vector2(280, 280));
    // This is the image on the icon's root, not its child "Icon", whose size was read above. It is
    // off in a place and on in the list.
    EXPECT_FALSE(Icon(1).Get<Image>().IsEnabled());
    // The one it replaced is back on its card, as a target again.
    EXPECT_TRUE(InList(10));
    EXPECT_EQ(Icon(10).Get<WidgetRect>("Icon").Size(), Vector2(220, 220));
    EXPECT_TRUE(Icon(10).Get<Image>().IsEnabled());
    EXPECT_TRUE(Icon(10).Get<Image>().raycastTarget);
    EXPECT_TRUE(Visible(Card("疾风家族").At("AllReady")));
    EXPECT_FALSE(Visible(Card("火箭家族").At("AllReady")));
}

TEST_F(Panel_TeamTest, WithAMouseTheSameDragJoinsTheTeam) {
    // Must be set before the launch, which starts the game with these options.
    options.game.keyboard = true;
    LaunchChart({1280, 720}, [] { Own({1}); });
    Open();
    Drag(WindowCentre(Icon(1)), WindowCentre(Slot(2)), 40);
    EXPECT_EQ(Data_Player::Instance().Char_GetUse(), (std::array<int, 3>{0, 10, 1}));
    Settle();
    EXPECT_TRUE(InSlot(1, 2));
    EXPECT_TRUE(InList(20));
}

TEST_F(Panel_TeamTest, SixteenPixelsSidewaysLiftsTheIconAndADropBesideThePlacesPutsItBack) {
    LaunchChart({1280, 720}, [] { Own({1}); });
    Open();
    const Vector2 start = WindowCentre(Icon(1));
    Finger(Playtest::Touch::down, start);
    // The two moves sit on either side of the limit: 15 pixels from the start leaves the icon in
    // its list, 16 lifts it.
    Finger(Playtest::Touch::move, start + Vector2(15, 0));
    EXPECT_EQ(Team().TouchStep(), 0);
    EXPECT_TRUE(InList(1));
    Finger(Playtest::Touch::move, start + Vector2(16, 0));
    ASSERT_EQ(Team().TouchStep(), 1);
    EXPECT_EQ(Icon(1).Parent()->Name(), "UpBack");
    EXPECT_EQ(Icon(1).LocalScale(), Vector3(1.5f));
    // It follows the finger.
    const Vector2 over = start + Vector2(120, 60);
    // Window y grows downwards, so this is 120 pixels right of the start and 60 below it, and lies
    // on none of the places.
    Finger(Playtest::Touch::move, over);
    EXPECT_LT(Distance(WindowCentre(Icon(1)), over), 1.0f);
    Picture("team-lifted");

    Finger(Playtest::Touch::up, over);
    EXPECT_EQ(Team().TouchStep(), 0);
    EXPECT_TRUE(InList(1));
    EXPECT_EQ(Icon(1).LocalScale(), Vector3(1));
    EXPECT_EQ(Data_Player::Instance().Char_GetUse(), (std::array<int, 3>{0, 10, 20}));
}

TEST_F(Panel_TeamTest, AnEditorClosedUnderACarriedIconOpensAgainWithNothingCarried) {
    LaunchChart({1280, 720}, [] { Own({1}); });
    Open();
    const Vector2 start = WindowCentre(Icon(1));
    Finger(Playtest::Touch::down, start);
    Finger(Playtest::Touch::move, start + Vector2(40, 0));
    ASSERT_EQ(Team().TouchStep(), 1);
    // Closed by a direct call while the finger is still down, so that its release reaches an
    // editor that has already closed.
    Team().PanelClose(false);
    Finger(Playtest::Touch::up, start + Vector2(40, 0));
    Open();
    EXPECT_EQ(Team().TouchStep(), 0);
    EXPECT_TRUE(InList(1));
    EXPECT_TRUE(Icon(1).Get<Image>().IsEnabled());
    // The next tap on a place is only a tap.
    Tap(WindowCentre(Slot(1)));
    EXPECT_EQ(Data_Player::Instance().Char_GetUse(), (std::array<int, 3>{0, 10, 20}));
}

TEST_F(Panel_TeamTest, ASwipeUpAndDownScrollsTheListAndNeverLiftsTheIcon) {
    // The extra characters make the list longer than its window: at the top, only the mark for
    // more below shows.
    LaunchChart({1280, 720}, [] { Own({1, 5, 15, 25, 30}); });
    Open();
    Object& up = TeamAt("Back/HomeList/MoveShow/Up");
    Object& down = TeamAt("Back/HomeList/MoveShow/Down");
    EXPECT_FALSE(Visible(up));
    EXPECT_TRUE(Visible(down));

    const Vector2 start = WindowCentre(Icon(1));
    Finger(Playtest::Touch::down, start);
    // Fast and a little sideways, as a thumb swipes.
    for (int i = 1; i <= 12; ++i) {
        // Each step adds 2 pixels sideways and 25 upwards, ending at 24 and 300. The sideways part
        // alone passes the 16 that lift an icon in a level pull, so the upward movement has to
        // decide that this is a scroll.
        Finger(Playtest::Touch::move, start + Vector2(2.0f * static_cast<float>(i), -25.0f * static_cast<float>(i)));
        EXPECT_EQ(Team().TouchStep(), 0);
    }
    Finger(Playtest::Touch::up, start + Vector2(24, -300));
    // Gives the list time to come to rest before its position is read.
    StepSeconds(2);
    EXPECT_TRUE(InList(1));
    EXPECT_GT(TeamAt("Back/HomeList/Move").Get<WidgetRect>().anchoredPosition.y, 200);
    EXPECT_TRUE(Visible(up));
    EXPECT_EQ(Data_Player::Instance().Char_GetUse(), (std::array<int, 3>{0, 10, 20}));
}

TEST_F(Panel_TeamTest, AReopenedEditorHasIconsForWhatWasGainedMeanwhile) {
    LaunchChart();
    Open();
    // Taken as a count to compare with, since the list may hold children other than family cards.
    const int cards = TeamAt("Back/HomeList/Move").ChildCount();
    Team().PanelClose(false);
    Own({2, 5});
    Open();
    EXPECT_TRUE(InList(2));
    EXPECT_TRUE(InList(5));
    EXPECT_EQ(Icon(2).Parent().Get(), &Card("疾风家族").At("CharList"));
    // Only one card is added for two characters: 2 goes to the Gale card that was there already,
    // and 5 brings the first card of its family.
    EXPECT_EQ(TeamAt("Back/HomeList/Move").ChildCount(), cards + 1);
    EXPECT_EQ(Icon(5).Parent().Get(), &Card("破甲家族").At("CharList"));
}

TEST_F(Panel_TeamTest, ACharacterInTwoPlacesShowsInTheFirst) {
    // Character 0 fills places 0 and 2 but has a single icon. It goes to the lower place, so place
    // 2 stays empty although the profile names someone for it.
    LaunchChart({1280, 720}, [] { Data_Player::Instance().Net_CharUse_SetAll({0, 10, 0}, {}); });
    Open();
    EXPECT_TRUE(InSlot(0, 0));
    EXPECT_EQ(Slot(2).At("Show").ChildCount(), 0);
    EXPECT_EQ(Team().SlotOf(0), 0);
}

TEST_F(Panel_TeamTest, TheDetailsButtonShowsTheFamilysLevelAndAbility) {
    LaunchChart({1280, 720}, [] { Own({1}); });
    Open();
    Tap(WindowCentre(Card("疾风家族").At("Btn_Info")));
    Settle();
    const PanelChild_TeamInfo& info = *Team().GetComponent<PanelChild_TeamInfo>();
    ASSERT_TRUE(info.IsShown());
    Object& card = TeamAt("Info/Back");
    EXPECT_EQ(TextOf(card.At("Title/Text")), "疾风家族");
    EXPECT_FALSE(Visible(card.At("Level/Lock")));
    // Two owned members, 0 and 1, light stars 0 and 1 and leave star 2 dark; the ability text
    // below is the one for two members.
    EXPECT_TRUE(Visible(card.At("Level/ListStar/Star0/Image")));
    EXPECT_TRUE(Visible(card.At("Level/ListStar/Star1/Image")));
    EXPECT_FALSE(Visible(card.At("Level/ListStar/Star2/Image")));
    EXPECT_EQ(TextOf(card.At("Power/Text")), "翻滚冷却时间缩短12%");
    Tap(WindowCentre(card.At("Btn_Close")));
    EXPECT_FALSE(info.IsShown());
}

}  // namespace
