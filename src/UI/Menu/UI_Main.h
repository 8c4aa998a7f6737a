#pragma once

// The hub's main module: the player's name and avatar, the team, the show character, the egg button and the task
// marker; it opens the panels and draws eggs for coins. Its parts are found by their paths under "Show" at set-up.
// Costs nothing per frame; pictures and the show model load asynchronously, and one that arrives after a newer
// request for the same place is dropped.

#include "UI/Framework/UI_Module.h"

#include <array>
#include <string>

template <class T>
class Schema;
class Button;
class Image;
class Label;
class UI_Selection;
namespace TAVO_Data {
class DP_Coin;
class Data_Player;
}  // namespace TAVO_Data

class UI_Main : public UI_Module {
public:
    static constexpr int kOpenCoinNeed = 1000;
    static constexpr int kTeamSize = 3;

    /// OpenLayer, and the handlers below.
    static void Describe(Schema<UI_Main>& schema);

    /// A game without a server: the start button plays locally.
    static bool IsLocalGame();

    void Init() override;
    void Btn_OpenPlayerName();
    void Btn_OpenTeam();
    void Btn_OpenOption();
    void Btn_ToChar();
    void Btn_ToTask();
    /// Draws one egg for openCoinNeed coins. Does nothing while an earlier draw waits for its answers.
    void Btn_OpenBox();

    /// While true the egg button is dead: the coins are being paid or the new character added.
    bool IsDrawing() const { return drawing; }
    /// The character whose model is shown, -1 before the first.
    int CharShowId() const { return charShowId; }
    Ref<Object> ShowModel() const { return obj_charShow; }

    int openCoinNeed = kOpenCoinNeed;

private:
    void OnDestroy() override;

    // Set-up, one step each.
    void Player_Init();
    void Team_Init();
    void CharShow_Init();
    void OpenBox_Init();
    void TaskTint_Init();

    void PlayerName_Refresh(const std::string& name);
    void Team_Refresh(int index, int charId);
    void CharShow_Refresh(int charId);
    void OpenBox_Refresh(int coin);
    void TaskTint_Refresh();

    // The egg draw, step by step.
    void OpenBox_Paid(int charId);
    void OpenBox_Added(int charId, bool added);
    void OpenBox_Show(int charId, bool isNew);
    void OpenBox_Done();

    Ref<UI_Selection> selection;
    Ref<TAVO_Data::Data_Player> dataPlayer;
    Ref<Image> img_avatar;
    Ref<Label> txt_palyerName;
    std::array<Ref<Image>, kTeamSize> img_team;
    std::array<int, kTeamSize> teamIds{-1, -1, -1};  // what each slot last asked to show
    Ref<Object> tf_charShowPos;
    Ref<Object> obj_charShow;
    int charShowId = -1;
    Ref<Image> img_charShow;
    Ref<TAVO_Data::DP_Coin> Coin;
    Ref<Button> btn_openBox;
    Ref<Label> txt_openCoin;
    Ref<Object> obj_openBoxClose;
    Ref<Object> tg_localGame;
    Ref<Object> obj_tintTask;
    bool drawing = false;
};
