/*
 * Launches the battle scene, waits until the asset table is ready and each filled team slot has a
 * sprite, then checks that the portrait is active, 128 by 128, and named after the icon in the
 * character's table row. A negative team entry is an empty slot, skipped by the wait and the
 * checks alike.
 */
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Image.h"
#include "UI/Hud/UI_Level.h"
#include "playtest/GameTest.h"

#include <cstdlib>

namespace {

using TAVO_Data::Data_Asset;
using TAVO_Data::Data_Player;

class HudPortraitTest : public GameTest {};

TEST_F(HudPortraitTest, TheTeamStripShowsTheBakedPortraitOfEachTeamCharacter) {
    Launch("GameField_Battle");
    ASSERT_TRUE(StepUntil([] { return Data_Asset::Instance().isInit; }));
    const Object& strip = Scene::FindComponent<UI_Level>()->Owner().At("Main/MyInfo");
    const std::array<int, 3> team = Data_Player::Instance().Char_GetUse();
    const auto portrait = [&](int slot) -> const Image& {
        return strip.Get<Image>("Avatar" + std::to_string(slot) + "/Image");
    };
    // The checks below dereference GetSprite(), so they may run only once this wait has seen a
    // sprite in each filled slot.
    ASSERT_TRUE(StepUntil([&] {
        for (int slot = 0; slot < 3; ++slot) {
            if (team[slot] >= 0 && !portrait(slot).GetSprite()) return false;
        }
        return true;
    }));
    for (int slot = 0; slot < 3; ++slot) {
        if (team[slot] < 0) continue;
        SCOPED_TRACE(slot);
        const Image& image = portrait(slot);
        EXPECT_TRUE(image.Owner().IsActiveInScene());
        EXPECT_EQ(image.GetSprite()->texture->Name(), Data_Asset::Instance().GetCharById(team[slot]).icon);
        EXPECT_EQ(image.GetSprite()->texture->Size(), Vector2Int(128, 128));
    }
    if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/hud-portraits.png");
}

}  // namespace
