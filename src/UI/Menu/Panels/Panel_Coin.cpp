/*
 * Writes the balance once on the first frame and again on each OnCoinChance, whose listener is
 * removed on destruction; if the first frame never came, Coin is empty and there is nothing to
 * remove.
 */
#include "UI/Menu/Panels/Panel_Coin.h"

#include "Data/Player/Data_Player.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Label.h"

#include <string>

using namespace TAVO_Data;

void Panel_Coin::Describe(Schema<Panel_Coin>&) {}

void Panel_Coin::OnFirstFrame() {
    txt_coin = &Owner().Get<Label>("Num");
    Coin = &Data_Player::Instance().Coin();
    Show(Coin->Coin_Get());
    Coin->OnCoinChance.Add({this, [this](int balance) { Show(balance); }});
}

void Panel_Coin::OnDestroy() {
    if (Coin) Coin->OnCoinChance.Remove(this);
}

void Panel_Coin::Show(int balance) {
    txt_coin->SetText(std::to_string(balance));
}
