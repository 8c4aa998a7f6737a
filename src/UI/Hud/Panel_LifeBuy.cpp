/*
 * Presents the offers between two lives and guards each purchase with flags per card. PanelShow
 * copies the offers into buyId, clears the flags and draws the cards; ResetBuy then derives
 * colours and buttons from the balance and those flags. A press runs through Btn_Buy, Buy and
 * Bought, and ResetBuy follows whenever a flag has changed. SetInit must come before PanelShow,
 * which writes to the labels it finds. The countdown and the start button leave by the same way,
 * Btn_ToSetPos.
 */
#include "UI/Hud/Panel_LifeBuy.h"

#include "Data/Address/Data_Address.h"
#include "Data/Player/Data_Player.h"
#include "Data/Settings/Data_UI.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"

using namespace TAVO_Data;

namespace {

// The star count that fills the star image completely; a weapon with 2 stars fills two thirds.
constexpr float kStarMax = 3;
constexpr const char* kStartCaption = "秒后 自动开始";

}  // namespace

void Panel_LifeBuy::Describe(Schema<Panel_LifeBuy>& schema) {
    schema.Include<UI_Panel>();
    schema.Field("buyTimeMax", &Panel_LifeBuy::buyTimeMax);
    schema.Handler("Btn_Buy", &Panel_LifeBuy::Btn_Buy);
    schema.Handler("Btn_ToSetPos", &Panel_LifeBuy::Btn_ToSetPos);
}

void Panel_LifeBuy::SetInit(Ref<G_LevelMgr> levelMgr) {
    level = levelMgr;
    for (int i = 0; i < static_cast<int>(list_item.size()); ++i) {
        list_item[i] = Show()->Find("Back/List/Item" + std::to_string(i));
    }
    txt_Start = &Show()->Get<Label>("Back/Btn_Start/Text");
    txt_coin = &Show()->Get<Label>("Coin/Num");
}

void Panel_LifeBuy::PanelShow(std::span<const LifeBuyInfo> offers) {
    // Raised before anything else changes, so that a payment still running from an earlier showing
    // no longer matches.
    ++showing;
    buyState = {};
    buyPaying = {};
    // Offers beyond the number of cards are dropped: five offers leave offerCount at 3, which
    // keeps the later indexing within the arrays.
    offerCount = static_cast<int>(std::min(offers.size(), buyId.size()));
    for (int i = 0; i < static_cast<int>(buyId.size()); ++i) {
        // Unused slots are overwritten with an empty offer, so nothing remains from the previous
        // showing.
        buyId[i] = i < offerCount ? offers[i] : LifeBuyInfo{};
        if (!list_item[i]) continue;
        list_item[i]->SetActive(HasOffer(i));
        if (HasOffer(i)) ShowCard(i, buyId[i]);
    }
    ResetBuy(buyId);
    buyTime = buyTimeMax;
    txt_Start->SetText(std::to_string(static_cast<int>(buyTime)) + kStartCaption);
    PanelOpen(false);
}

bool Panel_LifeBuy::HasOffer(int index) const {
    // The range tests stand first because they protect the array accesses after them. The last
    // test covers a card that was not found in the layout.
    return index >= 0 && index < offerCount && buyId[index].id >= 0 && list_item[index];
}

Ref<Object> Panel_LifeBuy::BuyButton(int index) const {
    return list_item[index]->Find("Btn_Buy");
}

// Cards are reused from showing to showing, so the parts are first switched on and then those that
// this item does not need are switched off.
void Panel_LifeBuy::ShowCard(int index, const LifeBuyInfo& offer) {
    Object& card = *list_item[index];
    card.At("Back/Weapon").SetActive(true);
    card.At("Back/Star").SetActive(true);
    card.At("Back/BulletNum").SetActive(true);
    card.Get<Label>("Price").SetText(std::to_string(offer.price));
    ShowItemIcon(&card, offer.item.ItemID);

    const SceneItemOne& item = offer.item;
    Label& count = card.Get<Label>("Back/BulletNum");
    if (Data_Asset::GetItemTypeByID(item.ItemID) == ItemType::weapon) {
        const WeaponInfo weapon = Data_Asset::Instance().GetWeaponById(item.ItemID);
        card.Get<Image>("Back/Star").SetFillAmount(static_cast<float>(weapon.star) / kStarMax);
        // The bullet count appears only if the child item has an id, a count of at least 1 and the
        // bullet type; otherwise the whole block is hidden.
        const bool withBullets =
            item.ChildID >= 1 && item.ChildCount >= 1 && Data_Asset::GetItemTypeByID(item.ChildID) == ItemType::bullet;
        count.Owner().SetActive(withBullets);
        if (!withBullets) return;
        count.SetText(std::to_string(item.ChildCount));
        const BulletInfo bullet = Data_Asset::Instance().GetBulletById(item.ChildID);
        const Ref<Image> bulletIcon = &card.Get<Image>("Back/BulletNum/Image");
        // Shown once its icon is in, so that no blank square stands beside the count.
        bulletIcon->Owner().SetActive(false);
        Data_Address::CreateSprite(bullet.item.icon, {this, [bulletIcon](std::string, std::shared_ptr<Sprite> sprite) {
                                                          if (!sprite || !bulletIcon) return;
                                                          bulletIcon->SetSprite(sprite);
                                                          bulletIcon->Owner().SetActive(true);
                                                      }});
        return;
    }
    // Other items have no stars or bullets, but the count label stays and shows how many pieces
    // the offer holds.
    card.At("Back/Star").SetActive(false);
    card.At("Back/BulletNum/Image").SetActive(false);
    count.SetText(std::to_string(item.ItemNum));
}

void Panel_LifeBuy::ShowItemIcon(Ref<Object> card, int itemId) {
    const Data_Asset& data = Data_Asset::Instance();
    std::string icon;
    switch (Data_Asset::GetItemTypeByID(itemId)) {
        case ItemType::weapon:
            icon = data.GetWeaponById(itemId).item.icon;
            break;
        case ItemType::blood:
            icon = data.GetBloodById(itemId).item.icon;
            break;
        case ItemType::armor:
            icon = data.GetArmorById(itemId).item.icon;
            break;
        case ItemType::bomb:
            icon = data.GetBombById(itemId).item.icon;
            break;
        // Types without a case leave the address empty, which hides the picture and loads nothing.
        default:
            break;
    }
    const Ref<Image> image = &card->Get<Image>("Back/Weapon");
    image->Owner().SetActive(!icon.empty());
    if (icon.empty()) return;
    Data_Address::CreateSprite(icon, {this, [image](std::string, std::shared_ptr<Sprite> sprite) {
                                          if (sprite && image) image->SetSprite(sprite);
                                      }});
}

void Panel_LifeBuy::ResetBuy(std::span<const LifeBuyInfo> offers) {
    const int balance = Data_Player::Instance().Coin().coin;
    txt_coin->SetText(std::to_string(balance));
    for (int i = 0; i < static_cast<int>(list_item.size()); ++i) {
        if (!HasOffer(i) || i >= static_cast<int>(offers.size())) continue;
        // An exact balance is enough: 50 coins buy an offer at 50. A card already bought keeps its
        // normal price colour while affordable, but its button is off.
        const bool affordable = balance >= offers[i].price;
        list_item[i]->Get<Label>("Price").color = affordable ? Color{1, 1, 1, 1} : Data_UI::Instance().ui_red;
        BuyButton(i)->Get<Button>().SetInteractable(affordable && !buyState[i] && !buyPaying[i]);
    }
}

// One handler serves all cards, so the pressed card is found by comparing the selected control
// with each offer's button.
void Panel_LifeBuy::Btn_Buy() {
    const Ref<Object> pressed = EventSystem::Current().SelectedControl();
    if (!pressed) return;
    for (int i = 0; i < static_cast<int>(list_item.size()); ++i) {
        if (HasOffer(i) && BuyButton(i) == pressed) return Buy(i);
    }
}

void Panel_LifeBuy::Buy(int index) {
    if (buyState[index] || buyPaying[index] || !level) return;
    // In a network battle no coins are taken here; the purchase goes straight to the fighter.
    if (level->IsNet()) return Bought(index);
    DP_Coin& coin = Data_Player::Instance().Coin();
    const int price = buyId[index].price;
    // The coin operation clamps at 0, so it would take what little there is and still succeed.
    if (coin.coin < price) return ResetBuy(buyId);
    // Set before the payment starts, so that a second press finds the flag even when the answer
    // comes late, and ResetBuy greys the button at once.
    buyPaying[index] = true;
    ResetBuy(buyId);
    // Price and showing number are captured by value, since buyId may hold other offers by the
    // time the answer comes. Paid in showing 4 and answered in showing 5, the numbers differ and
    // the price is returned.
    coin.Net_Coin_Add(-price, {this, [this, index, price, paidIn = showing](bool ok) {
                                   buyPaying[index] = false;
                                   if (ok && paidIn == showing && IsOpen()) return Bought(index);
                                   // Paid for a showing that has ended: the coins go back.
                                   if (ok) Data_Player::Instance().Coin().Net_Coin_Add(price, {});
                                   ResetBuy(buyId);
                               }});
}

void Panel_LifeBuy::Bought(int index) {
    // The fighter is given the card's index, not the item's id, so the order of the cards must
    // match the order of the offers passed in.
    if (const Ref<G_CharacterState> fighter = level->MainPlayerState) fighter->LifeBuy_Buy(index);
    buyState[index] = true;
    ResetBuy(buyId);
}

// Once the panel is closed, a payment still under way fails the open test in its callback and is
// refunded.
void Panel_LifeBuy::Btn_ToSetPos() {
    PanelClose(false);
    if (level) {
        if (const Ref<G_CharacterState> fighter = level->MainPlayerState) fighter->State_ToSetPos();
    }
}

void Panel_LifeBuy::OnFrame() {
    // The test on buyTime also keeps the move to choosing a position from being triggered again
    // after the countdown has run out.
    if (!IsOpen() || buyTime <= 0) return;
    buyTime -= Time::Delta();
    // The cast cuts off fractions: 7.98 s left shows 7, and the whole last second shows 0.
    txt_Start->SetText(std::to_string(static_cast<int>(buyTime)) + kStartCaption);
    if (buyTime <= 0) Btn_ToSetPos();
}
