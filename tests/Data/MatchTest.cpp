/*
 * Tests the match data's bot players, the weapon colours with their fallback, and the helpers that
 * create objects and sprites by address. The fixture loads a small character table for every test,
 * and the tests write any other content they need themselves. Step lets pending requests answer,
 * so checks before and after it tell immediate answers from later ones.
 */
#include "Data/Address/Data_Address.h"
#include "Data/Match/Data_Game.h"
#include "Data/Settings/Data_UI.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Render/Texture.h"
#include "support/EngineTest.h"

#include <set>

namespace {

using namespace TAVO_Data;

class MatchTest : public EngineTest {
protected:
    // Three characters with the ids 0 to 2, which is why a bot's charId is expected to be at least
    // 0 and below 3.
    MatchTest() { Data_Asset::Instance().Init(JsonType::chart, R"({"target": [{"id": 0}, {"id": 1}, {"id": 2}]})"); }
};

TEST_F(MatchTest, BotNamesDoNotRepeatUntilAllAreUsed) {
    Data_Game& game = Data_Game::Instance();
    std::set<std::string> names;
    // One draw for each of the 72 names; the set reaches 72 only if no name came twice.
    for (int i = 0; i < 72; ++i) {
        const PlayerInfo bot = game.AI_GetPlayerInfoOne(true);
        names.insert(bot.pName);
        EXPECT_GE(bot.charId, 0);
        EXPECT_LT(bot.charId, 3);
        EXPECT_GE(bot.homeLevel, 0);
        EXPECT_LE(bot.homeLevel, 4);
    }
    EXPECT_EQ(names.size(), 72u);
    // The list holds the names still to be drawn: it is empty after 72 draws, and 71 are left once
    // the 73rd has refilled it and taken one.
    EXPECT_TRUE(game.list_aiNameUse.empty());
    EXPECT_TRUE(names.contains(game.AI_GetPlayerInfoOne(true).pName));  // the 73rd starts over
    EXPECT_EQ(game.list_aiNameUse.size(), 71u);
    EXPECT_EQ(game.AI_GetPlayerInfoOne(false).pName, "");
    // Values other than the defaults, so that the reset has something to undo; the 71 names left
    // over have to go as well.
    game.PlayerNum = 12;
    game.IsNet = true;
    game.Data_Reset();
    EXPECT_EQ(game.PlayerNum, 0);
    EXPECT_FALSE(game.IsNet);
    EXPECT_TRUE(game.list_aiNameUse.empty());
}

TEST_F(MatchTest, AWeaponKindWithoutAnEntryIsGrey) {
    // Only one kind has an entry, so the rifle shows the stored colour while the rpg shows the
    // grey fallback and has no kill picture.
    WriteContent("settings/Data/Data_UI.json", R"({"list_uiWeapon": [{"type": 1, "backColor": "#204080"}]})");
    const Data_UI& ui = Data_UI::Instance();
    EXPECT_EQ(ui.GetUIWeaponBackColor(WeaponType::rifle), Color::FromHex("#204080"));
    EXPECT_EQ(ui.GetUIWeaponBackColor(WeaponType::rpg), Color::FromBytes(40, 40, 40, 140));
    EXPECT_EQ(ui.GetUIWeaponKillSpr(WeaponType::rpg), nullptr);
}

TEST_F(MatchTest, AddressHelpersAnswerLaterOrAtOnceForNoAddress) {
    WriteContent("templates/match/Crate.json", R"({"name": "Crate", "position": [9, 9, 9]})");
    const Ref<Object> parent = Object::Create("parent");
    struct Owner : Component {};
    const Ref<Owner> owner = parent->AddComponent<Owner>();
    std::vector<Ref<Object>> made;
    bool empty = false;
    // An empty address answers with no object before the call returns, as no Step lies between the
    // call and the check.
    Data_Address::CreateObjToChild("", parent, {owner, [&](Ref<Object> object) { empty = !object; }});
    EXPECT_TRUE(empty);
    Data_Address::CreateObjToChild("match/Crate", parent, {owner, [&](Ref<Object> object) { made.push_back(object); }},
                                   2);
    Data_Address::CreateObj("match/Crate", {1, 0, 1}, {}, {owner, [&](Ref<Object> object) { made.push_back(object); }});
    // Both requests have to be still pending here; one that answered at once would fail this line.
    EXPECT_TRUE(made.empty());
    Step();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->Parent(), parent);
    // The template's own position of 9, 9, 9 must not survive: the child sits at its parent's
    // origin with the scale 2 passed above, and the other object takes the position given in its
    // call.
    EXPECT_EQ(made[0]->LocalPosition(), Vector3(0));
    EXPECT_EQ(made[0]->LocalScale(), Vector3(2));
    EXPECT_EQ(made[1]->Position(), Vector3(1, 0, 1));

    std::optional<std::pair<std::string, bool>> sprite;
    Data_Address::CreateSprite("match/missing", {owner, [&](std::string address, std::shared_ptr<Sprite> got) {
                                                     sprite = {address, got != nullptr};
                                                 }});
    Step();
    // A missing picture still answers, with its address and no sprite. The optional also fails
    // this comparison if no answer came at all.
    EXPECT_EQ(sprite, std::make_pair(std::string("match/missing"), false));
}

}  // namespace
