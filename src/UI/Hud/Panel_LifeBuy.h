#pragma once

// The offers between two lives: up to three cards, each bought at most once per showing, and a countdown of 8 s
// after which the fighter moves on to choosing its position. In a local battle a purchase pays first and buys when the
// payment succeeds; the card's button stays dead while the payment is under way, so a double tap pays once.

#include "Data/Tables/LevelRecords.h"
#include "UI/Framework/UI_Panel.h"

#include <array>
#include <span>

template <class T>
class Schema;
class Label;
class Button;
class G_LevelMgr;

class Panel_LifeBuy : public UI_Panel {
public:
    static void Describe(Schema<Panel_LifeBuy>& schema);

    /// Stores the level manager and finds the three cards, the start caption and the coin label.
    void SetInit(Ref<G_LevelMgr> levelMgr);
    /// Shows the offers and opens. Missing offers, and offers with an id below 0, hide their cards.
    void PanelShow(std::span<const TAVO_Data::LifeBuyInfo> offers);
    /// Buys the offer whose button is the selected control.
    void Btn_Buy();
    /// Closes the panel and sends the local fighter on to choose its position.
    void Btn_ToSetPos();
    /// The balance, the prices' colours and which buy buttons work.
    void ResetBuy(std::span<const TAVO_Data::LifeBuyInfo> offers);

    float buyTimeMax = 8;

private:
    void OnFrame() override;

    void ShowCard(int index, const TAVO_Data::LifeBuyInfo& offer);
    void ShowItemIcon(Ref<Object> card, int itemId);
    void Buy(int index);
    void Bought(int index);
    bool HasOffer(int index) const;
    Ref<Object> BuyButton(int index) const;

    Ref<G_LevelMgr> level;
    std::array<Ref<Object>, 3> list_item;
    Ref<Label> txt_Start;
    float buyTime = 0;
    std::array<bool, 3> buyState{};
    /// A payment for the offer is under way.
    std::array<bool, 3> buyPaying{};
    std::array<TAVO_Data::LifeBuyInfo, 3> buyId{};
    int offerCount = 0;
    /// Counts the showings, so that a payment that ends after its showing buys nothing.
    int showing = 0;
    Ref<Label> txt_coin;
};
