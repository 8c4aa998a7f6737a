// Lying items as the battle camera sees them: every item of the tables on its tray, drawn off screen. Set
// FOGFALL_SHOTS to a folder to keep the picture.

#include "Data/Address/Data_Address.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/G_LevelItem.h"
#include "Level/Items/ItemTest.h"
#include "playtest/PictureProbe.h"

#include <fmt/format.h>
#include <cstdlib>

namespace {

using namespace TAVO_Data;

constexpr int kColumns = 8;
constexpr float kSpacing = 3.2f;

class ItemLookTest : public ItemTest {
protected:
    ItemLookTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Open({.title = "items", .size = {1280, 720}});
        Screen::SetWindowSize({1280, 720});
        LoadTables();
        Spawn(R"({"name": "Camera", "tag": "MainCamera", "position": [0, 23.4, -13.5], "rotation": [60, 0, 0],
                  "components": {"Camera": {"orthographic": true, "orthographicSize": 13.5, "nearClipPlane": 1,
                                            "farClipPlane": 80, "backgroundColor": "#1A1E26"}}})");
        Spawn(R"({"name": "Ambient", "components": {"AmbientLight": {"color": "#8890A0", "intensity": 1}}})");
        Spawn(R"({"name": "Sun", "rotation": [55, -35, 0],
                  "components": {"Light": {"type": "directional", "color": "#FFF1D6", "intensity": 0.9}}})");
        Spawn(R"({"name": "Grass", "components": {"MeshRenderer": {
                  "mesh": {"shape": "plane", "size": [60, 0, 60], "color": "#7FA65A"}}}})");
    }

    /// Every item of the tables, in rows from the top left of the view.
    std::vector<Ref<B_Item>> LayOut() {
        const Data_Asset& data = Data_Asset::Instance();
        std::vector<std::pair<ItemType, int>> all;
        for (const auto& row : data.list_weapon) all.emplace_back(ItemType::weapon, row.item.id);
        for (const auto& row : data.list_bullet) all.emplace_back(ItemType::bullet, row.item.id);
        for (const auto& row : data.list_bomb) all.emplace_back(ItemType::bomb, row.item.id);
        for (const auto& row : data.list_armor) all.emplace_back(ItemType::armor, row.item.id);
        for (const auto& row : data.list_blood) all.emplace_back(ItemType::blood, row.item.id);
        std::vector<Ref<B_Item>> items;
        for (size_t i = 0; i < all.size(); ++i) {
            const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kSpacing;
            const float z = 9 - static_cast<float>(i / kColumns) * kSpacing * 1.4f;
            items.push_back(Registry().DropSceneItem(all[i].first, all[i].second, {x, 0, z}, 10));
        }
        return items;
    }

    /// The share of a square of the picture, around where the camera sees `world`, that differs from `ground`.
    float ShareUnlike(const std::vector<uint8_t>& picture, Vector3 world, Vector3 ground) const {
        constexpr int kHalf = 12;
        return PictureProbe::ShareUnlike(picture, world, ground, kHalf);
    }
    static Vector3 GroundColour(const std::vector<uint8_t>& picture) { return PictureProbe::CornerColour(picture); }
};

TEST_F(ItemLookTest, ShownTraysStandOutFromTheGroundAndHiddenOnesDoNot) {
    const std::vector<Ref<B_Item>> items = LayOut();
    for (const Ref<B_Item>& item : items) Registry().SetItemShow(item, false);
    StepSeconds(0.2f);
    Graphics::DrawNow();
    const std::vector<uint8_t> hidden = Graphics::CapturePixels();
    for (const Ref<B_Item>& item : items) Registry().SetItemShow(item, true);
    StepSeconds(0.5f);
    Graphics::DrawNow();
    const std::vector<uint8_t> shown = Graphics::CapturePixels();
    if (const char* keep = std::getenv("FOGFALL_SHOTS")) Graphics::Capture(std::string(keep) + "/Items.png");

    // The top left corner shows bare ground.
    const Vector3 ground = GroundColour(hidden);
    for (const Ref<B_Item>& item : items) {
        const Vector3 picture = item->tray->Owner().Position() + Vector3(0, 0.6f, 0);
        EXPECT_LT(ShareUnlike(hidden, picture, ground), 0.02f) << item->ItemId();
        EXPECT_GT(ShareUnlike(shown, picture, ground), 0.2f) << item->ItemId();
    }
}

TEST_F(ItemLookTest, BlastsAndFlightsShowWhereTheyAre) {
    Graphics::DrawNow();
    const Vector3 ground = GroundColour(Graphics::CapturePixels());
    const Vector3 blast{-6, 0, 0};
    const Vector3 rocket{2, 1, 2};
    const Vector3 bomb{6, 1.5f, -2};
    Data_Address::CreateObj("Player/Efx/hit_rpg", blast, Quaternion(), {}, 5 * 0.7f);
    Data_Address::CreateObj("Player/Efx/fly_rpg", rocket, LookRotation({1, 0, 0}), {});
    Template::Load("Model/Bomb/3000")->Instantiate(Template::Load("Player/Efx/bomb_fly_3000")->Instantiate(bomb, {}));
    StepSeconds(0.15f);
    Graphics::DrawNow();
    const std::vector<uint8_t> picture = Graphics::CapturePixels();
    if (const char* keep = std::getenv("FOGFALL_SHOTS")) Graphics::Capture(std::string(keep) + "/Flights.png");
    EXPECT_GT(ShareUnlike(picture, blast, ground), 0.5f);
    EXPECT_GT(ShareUnlike(picture, rocket, ground), 0.1f);
    EXPECT_GT(ShareUnlike(picture, bomb, ground), 0.05f);
}

/// Where each effect of the battle is made in the effects' picture, as the battle makes it: at a point or under a
/// weapon, turned along +x, at its size.
struct EffectPlace {
    std::string address;
    Vector3 at;
    float size = 1;
};

// Every flash, flight, hit, blast, healing and fall, made at once on bare ground: each shows at its place, and the
// pictures over its life are kept for a person to judge.
TEST_F(ItemLookTest, EveryEffectShowsWhereItIsMade) {
    Graphics::DrawNow();
    const Vector3 ground = GroundColour(Graphics::CapturePixels());
    const std::vector<EffectPlace> places = {
        {"Player/Efx/fire_pistol", {-14, 1, 8}},
        {"Player/Efx/fire_rifle", {-9, 1, 8}},
        {"Player/Efx/fire_subgun", {-4, 1, 8}},
        {"Player/Efx/fire_shotgun", {1, 1, 8}},
        {"Player/Efx/fire_rpg", {6, 1, 8}},
        {"Player/Efx/fire_knife", {11, 1, 8}},
        {"Player/Efx/fly_pistol", {-14, 1, 3}},
        {"Player/Efx/fly_rifle", {-9, 1, 3}},
        {"Player/Efx/fly_subgun", {-4, 1, 3}},
        {"Player/Efx/fly_shotgun", {1, 1, 3}},
        {"Player/Efx/fly_rpg", {6, 1, 3}},
        {"Player/Efx/hit_pistol", {-14, 1, -2}},
        {"Player/Efx/hit_rifle", {-9, 1, -2}},
        {"Player/Efx/hit_subgun", {-4, 1, -2}},
        {"Player/Efx/hit_shotgun", {1, 1, -2}},
        {"efx_blood", {6, 0, -2}},
        {"efx_player_dead", {11, 1, -2}},
        {"Player/Efx/hit_rpg", {-10, 0, -9}, 3.5f},
        {"Player/Efx/bomb_exp_3000", {0, 0, -9}, 3.5f},
        {"Player/Efx/bomb_exp_3001", {10, 0, -9}, 2.5f},
    };
    for (const EffectPlace& place : places) {
        // A weapon plays its flash's every part, the swung arc of a blade among them.
        Data_Address::CreateObj(place.address, place.at, LookRotation({1, 0, 0}),
                                Callback<Ref<Object>>::Unowned([](Ref<Object> effect) {
                                    for (const Ref<Animation>& part : effect->GetComponentsInTree<Animation>()) {
                                        if (!part->IsPlaying()) part->Play();
                                    }
                                }),
                                place.size);
    }
    const char* keep = std::getenv("FOGFALL_SHOTS");
    std::vector<uint8_t> early;
    float elapsed = 0;
    for (const float at : {0.05f, 0.15f, 0.4f, 1.0f, 2.0f}) {
        StepSeconds(at - elapsed);
        elapsed = at;
        Graphics::DrawNow();
        if (early.empty()) early = Graphics::CapturePixels();
        if (keep) Graphics::Capture(fmt::format("{}/Effects_{:.2f}.png", keep, at));
    }
    for (const EffectPlace& place : places) {
        EXPECT_GT(ShareUnlike(early, place.at, ground), 0.05f) << place.address;
    }
}

}  // namespace
