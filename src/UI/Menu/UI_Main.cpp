/*
 * Fills the hub with the player's name, team, show character and task marker, and keeps them
 * current. Each part is painted once from Data_Player and then subscribes to the matching change
 * event, which runs the same refresh; OnDestroy takes the subscriptions back. Pictures and models
 * arrive through callbacks, possibly after the choice has changed, so teamIds and charShowId hold
 * the latest wish and an answer for another character is dropped.
 */
#include "UI/Menu/UI_Main.h"

#include "Data/Address/Data_Address.h"
#include "Data/Player/Data_Player.h"
#include "Data/Settings/Data_Build.h"
#include "Data/Settings/Data_UI.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "UI/Menu/Chart/Panel_Team.h"
#include "UI/Menu/Panels/Panel_Option.h"
#include "UI/Menu/Panels/Panel_PlayerName.h"
#include "UI/Menu/UI_Selection.h"

using namespace TAVO_Data;

namespace {

constexpr const char* kAvatarPath = "Player/Avatar/Image";
constexpr const char* kNamePath = "Player/Name";
// The slot number is appended, then "/Image": slot 0 is "Char0/Image".
constexpr const char* kTeamPath = "List_BtnRight/Btn_CharTeam/List/Char";
constexpr const char* kShowPicturePath = "CharShow/Show1";
constexpr const char* kLocalGamePath = "List_BtnRight/Tg_LocalGame";
constexpr const char* kTaskTintPath = "List_BtnLeft/Btn_Task/Tint";

}  // namespace

void UI_Main::Describe(Schema<UI_Main>& schema) {
    schema.Include<UI_Module>();
    schema.Handler("Btn_OpenPlayerName", &UI_Main::Btn_OpenPlayerName);
    schema.Handler("Btn_OpenTeam", &UI_Main::Btn_OpenTeam);
    schema.Handler("Btn_OpenOption", &UI_Main::Btn_OpenOption);
    schema.Handler("Btn_ToChar", &UI_Main::Btn_ToChar);
    schema.Handler("Btn_ToTask", &UI_Main::Btn_ToTask);
    schema.Handler("Btn_OpenBox", &UI_Main::Btn_OpenBox);
}

bool UI_Main::IsLocalGame() {
    // The build's setting alone decides; the hub's local game toggle is not read here.
    return Data_Build::Instance().NoServer;
}

void UI_Main::Init() {
    // These two come first, because the parts set up below read both of them.
    selection = &UI_Selection::Instance();
    dataPlayer = &Data_Player::Instance();
    Player_Init();
    Team_Init();
    CharShow_Init();
    OpenBox_Init();
    Show()->At(kLocalGamePath).SetActive(false);
    tg_localGame = Show()->Find(kLocalGamePath);
    TaskTint_Init();
}

void UI_Main::OnDestroy() {
    // Either pointer is still empty if the hub is destroyed before Init has set it, and Coin is
    // set later than dataPlayer, so each is tested by itself.
    if (dataPlayer) {
        dataPlayer->PlayerName_OnChance.Remove(this);
        dataPlayer->Char_OnUseChance.Remove(this);
        dataPlayer->CharShow_OnChance.Remove(this);
        dataPlayer->Task_OnChance.Remove(this);
    }
    if (Coin) Coin->OnCoinChance.Remove(this);
}

// Player

void UI_Main::Player_Init() {
    img_avatar = &Show()->Get<Image>(kAvatarPath);
    txt_palyerName = &Show()->Get<Label>(kNamePath);
    PlayerName_Refresh(dataPlayer->playerName);
    dataPlayer->PlayerName_OnChance.Add({this, [this](const std::string& name) { PlayerName_Refresh(name); }});
    // A player without a name must choose one before anything else.
    if (dataPlayer->playerName.empty()) selection->panelPlayerName->PanelShow(false);
}

void UI_Main::PlayerName_Refresh(const std::string& name) {
    txt_palyerName->SetText(name);
}

// Team

void UI_Main::Team_Init() {
    for (int i = 0; i < kTeamSize; ++i) {
        img_team[i] = &Show()->Get<Image>(kTeamPath + std::to_string(i) + "/Image");
        // Hidden until a character is known, so an empty slot shows no placeholder picture.
        img_team[i]->SetEnabled(false);
    }
    for (int i = 0; i < kTeamSize; ++i) Team_Refresh(i, dataPlayer->char_use[i]);
    dataPlayer->Char_OnUseChance.Add({this, [this](int index, int charId) { Team_Refresh(index, charId); }});
}

void UI_Main::Team_Refresh(int index, int charId) {
    if (index < 0 || index >= kTeamSize) return;
    // Recorded before the early return for an empty slot, so that a picture still loading for the
    // old character is dropped: if slot 1 goes from 3 to 5, or to -1, the late picture of 3 no
    // longer matches.
    teamIds[index] = charId;
    img_team[index]->SetEnabled(charId >= 0);
    if (charId < 0) return;
    const std::string icon = Data_Asset::Instance().GetCharById(charId).icon;
    Data_Address::CreateSprite(icon, {this, [this, index, charId](std::string, std::shared_ptr<Sprite> sprite) {
                                          // A slot that changed again meanwhile keeps its newer picture.
                                          if (!sprite || teamIds[index] != charId) return;
                                          img_team[index]->SetSprite(std::move(sprite));
                                          img_team[index]->SetEnabled(true);
                                      }});
}

// Show character

void UI_Main::CharShow_Init() {
    tf_charShowPos = selection->obj_charShow->Find("Pos");
    // Clears what the layout placed there; this must come before the refresh, which puts the
    // chosen model under the same parent.
    for (const auto& child : tf_charShowPos->Children()) child->Destroy();
    img_charShow = &Show()->Get<Image>(kShowPicturePath);
    CharShow_Refresh(dataPlayer->char_show);
    dataPlayer->CharShow_OnChance.Add({this, [this](int charId) { CharShow_Refresh(charId); }});
}

void UI_Main::CharShow_Refresh(int charId) {
    if (charId == charShowId) return;
    // Set before the loads start, because their callbacks compare against it.
    charShowId = charId;
    const CharInfo info = Data_Asset::Instance().GetCharById(charId);
    Data_Address::CreateObjToChild(info.model, tf_charShowPos,
                                   {this,
                                    [this, charId](Ref<Object> model) {
                                        // A failed load leaves the previous model standing.
                                        if (!model) return;
                                        // A model for an earlier choice that arrives late is not shown.
                                        if (charId != charShowId) return Data_Address::DestroyObj(model);
                                        // The old model goes only when its successor is here, so
                                        // the stage isn't empty while loading.
                                        if (obj_charShow) Data_Address::DestroyObj(obj_charShow);
                                        obj_charShow = model;
                                    }},
                                   info.modelSize);
    // Builds the same guarded callback for both pictures; each picture is dropped if the choice
    // has changed or its image no longer exists.
    const auto toImage = [this, charId](Ref<Image> image) {
        return Callback<std::string, std::shared_ptr<Sprite>>(
            this, [this, charId, image](std::string, std::shared_ptr<Sprite> sprite) {
                if (!sprite || charId != charShowId || !image) return;
                image->SetSprite(std::move(sprite));
            });
    };
    Data_Address::CreateSprite(info.icon, toImage(img_avatar));
    Data_Address::CreateSprite(info.show, toImage(img_charShow));
}

// Task marker

void UI_Main::TaskTint_Init() {
    obj_tintTask = Show()->Find(kTaskTintPath);
    TaskTint_Refresh();
    dataPlayer->Task_OnChance.Add({this, [this] { TaskTint_Refresh(); }});
}

void UI_Main::TaskTint_Refresh() {
    bool waiting = false;
    // One task with isOk 0 is enough to light the marker; an empty list turns it off.
    for (const Data_Player::TaskPreInfo& task : dataPlayer->Task_GetAll()) waiting = waiting || task.isOk == 0;
    obj_tintTask->SetActive(waiting);
}

// Buttons

void UI_Main::Btn_OpenPlayerName() {
    // Opened by choice, so the player may close it without a new name, unlike the forced opening
    // in Player_Init.
    selection->panelPlayerName->PanelShow(true);
}

void UI_Main::Btn_OpenTeam() {
    selection->panelTeam->PanelShow();
}

void UI_Main::Btn_OpenOption() {
    selection->panelOption->PanelShow();
}

void UI_Main::Btn_ToChar() {
    // Switches the module through UI_Selection, where the handlers above open a single panel.
    selection->Moudle_Show(UI_Selection::Module::chart);
}

void UI_Main::Btn_ToTask() {
    selection->Moudle_Show(UI_Selection::Module::task);
}
