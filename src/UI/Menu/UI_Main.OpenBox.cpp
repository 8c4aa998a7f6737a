#include "UI/Menu/UI_Main.h"
#include "Data/Player/Data_Player.h"
#include "Data/Settings/Data_UI.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Label.h"
#include "UI/Menu/Panels/Panel_OpenBox.h"
#include "UI/Menu/UI_Selection.h"

using namespace TAVO_Data;

// The egg draw pays first and shows the egg only once its result is safe: a character that is new is shown once the
// profile has added it, and when adding fails the price goes back. The button stays dead from the tap until then,
// so a second tap can't pay twice, and a draw that gives nothing costs nothing and says that the game's files lack
// the egg's table. Offline every step answers at once,
// inside the tap: the price, the character or the refund, and the task's count then reach the file as one change,
// so a game killed halfway through keeps none of them rather than the price alone.

namespace {

constexpr const char* kOpenBoxPath = "List_BtnLeft/Btn_OpenBox";
constexpr int kOwnedRefund = 500;
const Color kPriceColor{1, 1, 1, 1};

}  // namespace

void UI_Main::OpenBox_Init() {
    btn_openBox = &Show()->Get<Button>(kOpenBoxPath);
    txt_openCoin = &btn_openBox->Owner().Get<Label>("Coin");
    obj_openBoxClose = btn_openBox->Owner().Find("Close");
    txt_openCoin->SetText(std::to_string(openCoinNeed));
    Coin = &dataPlayer->Coin();
    OpenBox_Refresh(Coin->Coin_Get());
    Coin->OnCoinChance.Add({this, [this](int coin) { OpenBox_Refresh(coin); }});
}

void UI_Main::OpenBox_Refresh(int coin) {
    const bool shortOfCoins = coin < openCoinNeed;
    btn_openBox->SetInteractable(!shortOfCoins && !drawing);
    if (obj_openBoxClose) obj_openBoxClose->SetActive(shortOfCoins);
    txt_openCoin->SetColor(shortOfCoins ? Data_UI::Instance().ui_redHalf : kPriceColor);
}

void UI_Main::Btn_OpenBox() {
    if (drawing || Coin->Coin_Get() < openCoinNeed) return;
    Data_Box& box = dataPlayer->Box();
    // A table without entries would still give a draw, of no character of its own.
    const std::vector<Data_Box::BoxClipInfo> result =
        box.SER.Box_Char.empty() ? std::vector<Data_Box::BoxClipInfo>() : box.Box_Open(0);
    if (result.empty()) {
        Log::Warning("The egg gave nothing: the box table is not loaded or empty");
        selection->ShowIncomplete();
        return;
    }
    const int charId = result.front().id;
    const Preferences::Batch oneChange;
    drawing = true;
    OpenBox_Refresh(Coin->Coin_Get());
    Coin->Net_Coin_Add(-openCoinNeed, {this, [this, charId](bool paid) {
                                           if (!paid) return OpenBox_Done();
                                           OpenBox_Paid(charId);
                                       }});
}

void UI_Main::OpenBox_Paid(int charId) {
    if (dataPlayer->Char_CheckHave(charId)) {
        Coin->Net_Coin_Add(kOwnedRefund, {});
        OpenBox_Show(charId, false);
        return;
    }
    dataPlayer->Net_Char_AddById(charId, {this, [this, charId](bool added) { OpenBox_Added(charId, added); }});
}

void UI_Main::OpenBox_Added(int charId, bool added) {
    if (added) return OpenBox_Show(charId, true);
    Log::Warning("The egg's character {} could not be added; the price goes back", charId);
    Coin->Net_Coin_Add(openCoinNeed, {this, [this](bool) { OpenBox_Done(); }});
}

void UI_Main::OpenBox_Show(int charId, bool isNew) {
    selection->panelOpenBox->OpenBox(charId, isNew);
    dataPlayer->Task_AddByType(TaskType::openBox, 1, 0);
    OpenBox_Done();
}

void UI_Main::OpenBox_Done() {
    drawing = false;
    OpenBox_Refresh(Coin->Coin_Get());
}
