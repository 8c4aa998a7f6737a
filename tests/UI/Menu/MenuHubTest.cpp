// The hub's set-up and its main module on the real selection scene.

#include "Data/Player/Data_Player.h"
#include "Data/Settings/Data_UI.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "UI/Menu/Chart/UI_Char.h"
#include "UI/Menu/HubFixture.h"
#include "UI/Menu/Panels/Panel_PlayerName.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Menu/UI_Selection.h"
#include "UI/Menu/UI_Task.h"
#include "UI/Sound/SoundManager.h"

#include <fstream>
#include <sstream>

using namespace TAVO_Data;

namespace {

class MenuHubTest : public HubFixture {};

// Returns an empty string when the file cannot be opened, so a search in the result fails the
// expectation instead of throwing.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(MenuHubTest, OpensTheMainModuleOnlyOnceTheTablesAreLoaded) {
    // Launches by hand because LaunchHub would step past the moment under test, when the hub
    // exists but is not yet set up.
    options.game.size = {1280, 720};
    Launch("Selection");
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Scene::FindComponent<UI_Selection>()); }));
    UI_Selection& hub = Hub();
    // Everything down to the next wait relies on this: the modules are checked while the hub is
    // still loading.
    ASSERT_FALSE(hub.isInit);
    EXPECT_FALSE(Visible(*hub.Main->Show()));
    EXPECT_FALSE(Visible(*hub.Char->Show()));
    EXPECT_FALSE(Visible(*hub.Task->Show()));
    // The show area shows the character's stage from the start, never the egg stage.
    EXPECT_TRUE(hub.obj_charShow->IsActive());
    EXPECT_FALSE(hub.obj_openBox->IsActive());

    ASSERT_TRUE(StepUntil([&] { return hub.isInit; }));
    EXPECT_TRUE(hub.Main->IsOpen());
    EXPECT_TRUE(Visible(*hub.Main->Show()));
    EXPECT_FALSE(hub.Char->IsOpen());
    EXPECT_FALSE(hub.Task->IsOpen());

    const Ref<AudioSource> music = SoundManager::Instance().Music();
    // The clip may arrive some frames after the hub is ready, so its name and volume are read only
    // once it is there.
    ASSERT_TRUE(StepUntil([&] { return music && music->Clip(); }));
    EXPECT_THAT(music->Clip()->Name(), testing::HasSubstr("audio_bgm_selection"));
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    EXPECT_NE(ReadFile(dataFolder.Path() + "/analytics.jsonl").find("AppStart_InSelection"), std::string::npos);
}

// Goes from main to task, back to main and on to the character module, checking after each tap
// that the module left behind has closed. The step after a tap lets the hub act on it before the
// state is read.
TEST_F(MenuHubTest, ModuleButtonsOpenOneModuleAtATime) {
    LaunchHub();
    UI_Selection& hub = Hub();
    Tap("Btn_ToTask");
    Step();
    EXPECT_TRUE(hub.Task->IsOpen());
    EXPECT_FALSE(hub.Main->IsOpen());
    EXPECT_FALSE(Visible(*hub.Main->Show()));
    Tap("Btn_Back");
    Step();
    EXPECT_TRUE(hub.Main->IsOpen());
    EXPECT_FALSE(hub.Task->IsOpen());
    Tap("Btn_ToChar");
    Step();
    EXPECT_TRUE(hub.Char->IsOpen());
    EXPECT_FALSE(hub.Main->IsOpen());
    EXPECT_FALSE(hub.Task->IsOpen());
}

TEST_F(MenuHubTest, ANamelessPlayerMustChooseANameAndTheLabelFollowsIt) {
    // Passing false keeps LaunchHub from choosing a name, which leaves the panel open on the fresh
    // data folder.
    LaunchHub({1280, 720}, false);
    ASSERT_TRUE(Hub().panelPlayerName->IsOpen());
    Label& name = MainAt("Player/Name").Get<Label>();
    EXPECT_EQ(name.GetText(), "");
    ChooseName("雾中行者");
    EXPECT_EQ(name.GetText(), "雾中行者");

    // From the name button the panel may be closed again.
    Tap("Btn_OpenPlayerName");
    Step(30);
    EXPECT_TRUE(Hub().panelPlayerName->IsOpen());
    bool done = false;
    // The name is set through the player's data while the panel stands open, so the label has to
    // follow the data itself and not the panel's confirm button.
    Player().PlayerName_Set("山海", {&Main(), [&](bool) { done = true; }});
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(name.GetText(), "山海");
}

TEST_F(MenuHubTest, TeamSlotsShowTheTeamAndAnEmptySlotShowsNothing) {
    LaunchHub();
    Image* slots[3];
    for (int i = 0; i < 3; ++i) {
        slots[i] = &MainAt("List_BtnRight/Btn_CharTeam/List/Char" + std::to_string(i) + "/Image").Get<Image>();
    }
    // The sprites arrive over several frames; reading a texture earlier would go through an empty
    // sprite.
    ASSERT_TRUE(StepUntil([&] { return slots[0]->GetSprite() && slots[1]->GetSprite() && slots[2]->GetSprite(); }));
    for (Image* slot : slots) EXPECT_TRUE(slot->IsEnabled());
    const auto first = slots[0]->GetSprite()->texture;

    // A team that the server hands over may leave a slot empty.
    Player().char_use[1] = -1;
    Player().Char_OnUseChance.Raise(1, -1);
    EXPECT_FALSE(slots[1]->IsEnabled());

    bool done = false;
    Player().Net_CharUse_Set(0, 20, {&Main(), [&](bool) { done = true; }});
    // The answer and the new picture can come in different frames. The old texture was kept above
    // so that the wait can tell when slot 0 has really changed.
    ASSERT_TRUE(StepUntil([&] { return done && slots[0]->GetSprite()->texture != first; }));
    // Slot 2 is the yardstick: character 20 in slot 0 must end with the same picture as slot 2.
    EXPECT_EQ(slots[0]->GetSprite()->texture, slots[2]->GetSprite()->texture);
}

TEST_F(MenuHubTest, TheShowModelFollowsTheShowCharacterAndOnlyOneStands) {
    LaunchHub();
    const Ref<Object> pos = Hub().obj_charShow->Find("Pos");
    // The model appears some frames after the hub is ready, and the comparisons below need a first
    // one standing.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Main().ShowModel()); }));
    EXPECT_EQ(Main().CharShowId(), Player().char_show);
    Image& picture = MainAt("CharShow/Show1").Get<Image>();
    ASSERT_TRUE(picture.GetSprite());
    const auto firstPicture = picture.GetSprite()->texture;

    // Two choices in one frame: the later one stands, alone.
    ASSERT_TRUE(Player().CharShow_Chance(10));
    ASSERT_TRUE(Player().CharShow_Chance(20));
    // No frame passes between the two choices, so the loads can overlap. The wait ends when the
    // picture has changed and a single model is left under Pos.
    ASSERT_TRUE(StepUntil([&] { return picture.GetSprite()->texture != firstPicture && pos->ChildCount() == 1; }));
    // The extra half second gives a late model for character 10 time to turn up; the count is then
    // checked again.
    StepSeconds(0.5f);
    EXPECT_EQ(Main().CharShowId(), 20);
    ASSERT_EQ(pos->ChildCount(), 1);
    // The one child must also be the model that the main module reports, not a leftover from an
    // earlier choice.
    EXPECT_EQ(pos->Children()[0].get(), Main().ShowModel().Get());
    EXPECT_TRUE(Main().ShowModel()->IsActiveInScene());
}

TEST_F(MenuHubTest, TheEggButtonOpensAtTheFullPrice) {
    LaunchHub();
    Button& egg = MainAt("List_BtnLeft/Btn_OpenBox").Get<Button>();
    Label& price = MainAt("List_BtnLeft/Btn_OpenBox/Coin").Get<Label>();
    Object& closed = MainAt("List_BtnLeft/Btn_OpenBox/Close");
    EXPECT_EQ(price.GetText(), "1000");
    struct Case {
        int coins;
        bool open;
    };
    // 999 and 1000 lie on either side of the price. Closed and open cases alternate, so each pass
    // has to change the button's state and cannot succeed on what the previous one left.
    for (const Case& c : {Case{999, false}, Case{1000, true}, Case{0, false}, Case{25000, true}}) {
        SCOPED_TRACE(c.coins);
        Coin().Local_Coin_Set(c.coins);
        // No frame is stepped after the balance changes: the button, its cover and the price
        // colour must follow within the call.
        EXPECT_EQ(egg.IsInteractable(), c.open);
        EXPECT_EQ(closed.IsActive(), !c.open);
        EXPECT_EQ(price.GetColor(), c.open ? Color(1, 1, 1, 1) : Data_UI::Instance().ui_redHalf);
    }
}

TEST_F(MenuHubTest, TheTaskMarkerShowsWhileAFinishedTaskWaits) {
    LaunchHub();
    Object& tint = MainAt("List_BtnLeft/Btn_Task/Tint");
    EXPECT_FALSE(tint.IsActive());
    // Three games at once finish a task, and the marker must show without a frame in between.
    Player().Task_AddByType(TaskType::games, 3, 0);
    EXPECT_TRUE(tint.IsActive());
    bool collected = false;
    // The callback stores its result, so a refused reward leaves the flag false and the wait fails
    // rather than going on to the marker.
    Player().Net_Task_GetReward(0, {&Main(), [&](bool ok) { collected = ok; }});
    ASSERT_TRUE(StepUntil([&] { return collected; }));
    EXPECT_FALSE(tint.IsActive());
}

}  // namespace
