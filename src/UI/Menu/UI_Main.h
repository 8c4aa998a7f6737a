#pragma once

// The hub's main module: the player's name and avatar, the team, the show character, the egg button and the task
// marker; it opens the panels and draws eggs for coins.

#include "UI/Framework/UI_Module.h"

template <class T>
class Schema;

class UI_Main : public UI_Module {
public:
    static constexpr int kOpenCoinNeed = 1000;

    static void Describe(Schema<UI_Main>& schema);

    /// A game without a server: the start button plays locally.
    static bool IsLocalGame();

    void Init() override;
    void Btn_OpenPlayerName();
    void Btn_OpenTeam();
    void Btn_OpenOption();
    void Btn_ToChar();
    void Btn_ToTask();
    void Btn_OpenBox();

    int openCoinNeed = kOpenCoinNeed;
};
