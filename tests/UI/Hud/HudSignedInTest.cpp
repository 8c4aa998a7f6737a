#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Widgets/Button.h"
#include "Net/Web/Web.h"
#include "Net/Web/WebClient.h"
#include "Server/WebApi.h"
#include "UI/Hud/HudFixture.h"
#include "UI/Hud/Panel_LifeBuy.h"
#include "UI/Hud/UI_Level.h"
#include "support/TempFolder.h"

using namespace TAVO_Data;

namespace {

/// The HUD of a signed-in player, whose coins are the real local server's: a payment answers frames later.
class HudSignedInTest : public HudFixture {
protected:
    HudSignedInTest() : server({.bind = "127.0.0.1", .port = 0, .dataFolder = serverData.Path()}) {
        server.Start();
        options.game.serverHost = "127.0.0.1";
        options.game.serverPort = server.Port();
    }

    void SignIn() {
        std::string status;
        Web::Instance().Login("player-one",
                              {Hud().panelLifeBuy, [&](std::string answer, std::string) { status = answer; }});
        ASSERT_TRUE(WaitUntil([&] { return !status.empty(); }, 10));
        ASSERT_TRUE(WebClient::IsAuth()) << status;
    }
    /// Waits for the server's answer to a change of the balance.
    void AddCoins(int num) {
        bool answered = false;
        Coin().Net_Coin_Add(num, {Hud().panelLifeBuy, [&](bool) { answered = true; }});
        ASSERT_TRUE(WaitUntil([&] { return answered; }, 10));
    }
    DP_Coin& Coin() const { return Data_Player::Instance().Coin(); }
    Button& BuyButton() const { return At("Panels/Panel_LifeBuy/Show/Back/List/Item0/Btn_Buy").Get<Button>(); }

    TempFolder serverData;
    WebApi server;
};

TEST_F(HudSignedInTest, AnOfferPaysOnceThoughTheServerAnswersLater) {
    LaunchHud();
    SignIn();
    AddCoins(300);
    const int before = Coin().coin;
    ASSERT_GE(before, 300);

    LifeBuyInfo offer;
    offer.id = 1;
    offer.price = 120;
    offer.item.ItemID = static_cast<int16_t>(Data_Asset::Instance().list_blood[0].item.id);
    offer.item.ItemNum = 1;
    Hud().panelLifeBuy->PanelShow(std::vector<LifeBuyInfo>{offer});
    Step();
    Tap("Item0/Btn_Buy");
    EXPECT_FALSE(BuyButton().IsInteractable());  // dead while the payment is under way
    Tap("Item0/Btn_Buy");
    ASSERT_TRUE(WaitUntil([&] { return Coin().coin != before; }, 10));
    WaitUntil([] { return false; }, 0.3f);  // a second payment would have come by now
    EXPECT_EQ(Coin().coin, before - offer.price);
    EXPECT_FALSE(BuyButton().IsInteractable());  // and bought for the rest of the showing
}

}  // namespace
