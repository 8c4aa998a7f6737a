#include "Data/Settings/Data_UI.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Texture.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using TAVO_Data::WeaponType;

/// What a picture holds, read back through the GPU as the game draws it.
struct Measure {
    Vector2Int size;
    float opaqueShare = 0;       // of the pixels with alpha above one half
    float brightnessSpread = 0;  // between the darkest and the brightest opaque pixel, 0 to 255
    float opaqueCentreX = 0;     // the middle of the opaque pixels' columns, 0 to 1 across
    std::vector<uint8_t> rgba;

    Vector4 At(Vector2 fraction) const {  // from the top left
        const int x = std::clamp(static_cast<int>(fraction.x * size.x), 0, size.x - 1);
        const int y = std::clamp(static_cast<int>(fraction.y * size.y), 0, size.y - 1);
        const uint8_t* pixel = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
};

constexpr int kOpaqueAlpha = 128;

class DerivedPicturesTest : public EngineTest {
protected:
    DerivedPicturesTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Open({.title = "derived pictures", .size = {64, 64}});
        copy = Material::Create("Unlit");
        copy->SetBlend(BlendMode::none);
        copy->SetDepthTest(false);
    }
    ~DerivedPicturesTest() override { Window::Close(); }

    /// Fails the test, and measures nothing, when there is no such picture.
    Measure Read(const std::string& address) {
        const std::shared_ptr<Texture> texture = Texture::Load(address);
        Measure measure;
        if (!texture) {
            ADD_FAILURE() << "there is no picture " << address;
            return measure;
        }
        measure.size = texture->Size();
        RenderTexture target(measure.size, 0);
        Graphics::Blit(texture, &target, *copy);
        // A texture's first row is the top of its picture, which a blit puts at the bottom of the target.
        measure.rgba = target.ReadPixels();
        const size_t rowBytes = static_cast<size_t>(measure.size.x) * 4;
        for (int y = 0; y < measure.size.y / 2; ++y) {
            std::swap_ranges(measure.rgba.begin() + y * rowBytes, measure.rgba.begin() + (y + 1) * rowBytes,
                             measure.rgba.end() - (y + 1) * rowBytes);
        }
        int opaque = 0;
        float darkest = 255, brightest = 0;
        int left = measure.size.x, right = -1;
        for (int y = 0; y < measure.size.y; ++y) {
            for (int x = 0; x < measure.size.x; ++x) {
                const uint8_t* pixel = &measure.rgba[(static_cast<size_t>(y) * measure.size.x + x) * 4];
                if (pixel[3] <= kOpaqueAlpha) continue;
                ++opaque;
                const float brightness = (pixel[0] + pixel[1] + pixel[2]) / 3.0f;
                darkest = std::min(darkest, brightness);
                brightest = std::max(brightest, brightness);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        measure.opaqueShare = static_cast<float>(opaque) / (measure.size.x * measure.size.y);
        measure.brightnessSpread = opaque > 0 ? brightest - darkest : 0;
        measure.opaqueCentreX = opaque > 0 ? (left + right + 1) * 0.5f / measure.size.x : 0;
        return measure;
    }

    /// The addresses that one column of a table names, in its order.
    static std::vector<std::string> TableColumn(const std::string& table, const std::string& column) {
        std::vector<std::string> addresses;
        const std::optional<ContentNode> file = ContentFiles::ReadJson("labels/JSON/" + table + ".json");
        if (!file) {
            ADD_FAILURE() << "there is no table " << table;
            return addresses;
        }
        for (const ContentNode& row : file->Member("target").Items())
            addresses.push_back(row.Member(column).AsString());
        return addresses;
    }
    /// `prefix` and the id of each row of a table, in its order: the pictures that are found by id alone.
    static std::vector<std::string> ById(const std::string& table, const std::string& prefix) {
        std::vector<std::string> addresses;
        const std::optional<ContentNode> file = ContentFiles::ReadJson("labels/JSON/" + table + ".json");
        if (!file) {
            ADD_FAILURE() << "there is no table " << table;
            return addresses;
        }
        for (const ContentNode& row : file->Member("target").Items())
            addresses.push_back(prefix + std::to_string(row.Member("id").AsInt()));
        return addresses;
    }

    std::shared_ptr<Material> copy;
};

struct Portraits {
    const char* table;
    const char* column;  // the column that names the picture; none where it is the prefix and the row's id
    const char* prefix;
    Vector2Int size;
    size_t rows;
    bool round;  // shown in a round frame
};

TEST_F(DerivedPicturesTest, EveryPictureOfACharacterOrBossIsAFramedFigure) {
    const Portraits cases[] = {
        {"chart", "icon", "", {128, 128}, 50, true},
        {"chart", "show", "", {256, 384}, 50, false},
        {"boss", "icon", "", {128, 128}, 7, true},
        {"boss", nullptr, "Show/Boss/", {256, 384}, 7, false},
    };
    for (const Portraits& kind : cases) {
        const std::vector<std::string> addresses =
            kind.column ? TableColumn(kind.table, kind.column) : ById(kind.table, kind.prefix);
        EXPECT_EQ(addresses.size(), kind.rows) << kind.table;
        std::vector<uint8_t> previous;
        for (const std::string& address : addresses) {
            SCOPED_TRACE(address);
            const Measure picture = Read(address);
            EXPECT_EQ(picture.size, kind.size);
            // A figure on a clear background: neither empty nor filled, and shaded rather than flat.
            EXPECT_GT(picture.opaqueShare, 0.15f);
            EXPECT_LT(picture.opaqueShare, 0.95f);
            EXPECT_GT(picture.brightnessSpread, 60);
            EXPECT_NEAR(picture.opaqueCentreX, 0.5f, 0.15f) << "the figure stands in the middle";
            EXPECT_NE(picture.rgba, previous) << "each model has a picture of its own";
            if (kind.round) {
                // A disc: nothing past the round frame, and no hole within it.
                for (const Vector2& corner :
                     {Vector2(0.06f, 0.06f), Vector2(0.94f, 0.06f), Vector2(0.06f, 0.94f), Vector2(0.94f, 0.94f)}) {
                    EXPECT_EQ(picture.At(corner).a, 0) << corner.x << ", " << corner.y;
                }
                for (const Vector2& inside :
                     {Vector2(0.5f, 0.04f), Vector2(0.04f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0.8f, 0.8f)}) {
                    EXPECT_EQ(picture.At(inside).a, 255) << inside.x << ", " << inside.y;
                }
            }
            previous = picture.rgba;
        }
    }
}

TEST_F(DerivedPicturesTest, EveryFamilyIconIsASymbol) {
    for (const std::string& address : TableColumn("charHome", "icon")) {
        SCOPED_TRACE(address);
        const Measure icon = Read(address);
        EXPECT_GT(icon.opaqueShare, 0.5f);
        EXPECT_GT(icon.brightnessSpread, 100) << "a light symbol on a coloured badge";
    }
}

TEST_F(DerivedPicturesTest, TheInterfaceSettingsHaveEveryMarkAndMap) {
    const TAVO_Data::Data_UI& ui = TAVO_Data::Data_UI::Instance();
    std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> marks = {
        {"coin", ui.spr_coin}, {"fog death", ui.spr_poisonKill}, {"throwable kill", ui.spr_bombKill}};
    for (size_t grade = 0; grade < ui.spr_homeStar.size(); ++grade) {
        marks.emplace_back(fmt::format("star {}", grade), ui.spr_homeStar[grade]);
    }
    for (const WeaponType kind : {WeaponType::pistol, WeaponType::rifle, WeaponType::subgun, WeaponType::shotgun,
                                  WeaponType::rpg, WeaponType::knife}) {
        marks.emplace_back(fmt::format("kill by weapon kind {}", static_cast<int>(kind)), ui.GetUIWeaponKillSpr(kind));
    }
    std::vector<const Texture*> seen;
    for (const auto& [what, sprite] : marks) {
        ASSERT_TRUE(sprite && sprite->texture) << what;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), sprite->texture.get()), 0) << what << " has a mark of its own";
        seen.push_back(sprite->texture.get());
    }

    const std::pair<const char*, int> maps[] = {
        {"Map/GameField_Battle", 600}, {"Map/GameField_Wait", 260}, {"Map/GameField_Guide", 240}};
    ASSERT_EQ(ui.list_map.size(), std::size(maps));
    for (size_t index = 0; index < std::size(maps); ++index) {
        SCOPED_TRACE(maps[index].first);
        ASSERT_TRUE(ui.list_map[index].spr);
        EXPECT_EQ(ui.list_map[index].spr->texture->Name(), maps[index].first);
        EXPECT_EQ(ui.list_map[index].size, maps[index].second);
        const Measure map = Read(maps[index].first);
        EXPECT_EQ(map.size, Vector2Int(1024, 1024));
        EXPECT_EQ(map.opaqueShare, 1) << "a map has no holes";
    }
}

/// The bake program itself, run as the build runs it, on a scene of the test's own.
class MapBakeTest : public DerivedPicturesTest {
protected:
    static std::string Program() {
        return (fs::path(ContentFiles::ShareFolder()).parent_path() / "bin" / "picturebake").string();
    }
    int Bake(const std::string& scene) const {
        const std::string command = fmt::format("'{}' --map {} --out '{}/pictures' --root '{}'", Program(), scene,
                                                content.Path(), content.Path());
        return std::system(command.c_str());
    }
};

// A field of 100 units with a box in each quarter: red north-east and blue south-west are scenery; the white one
// north-west stands on the fighters' layer and the yellow one south-east belongs to the game's behaviour.
constexpr std::string_view kQuarters = R"({"objects": [
  {"name": "LevelMgr", "tag": "LevelMgr", "components": {"G_LevelMgr": {"UI_Map_Size": 100}}},
  {"name": "Field", "components": {"MeshRenderer": {"mesh": {"shape": "plane", "size": [200, 0, 200], "color": "#2E9A3A"}}}},
  {"name": "Cover", "children": [
    {"name": "NorthEast", "position": [30, 2, 30], "components": {"MeshRenderer": {"mesh": {"shape": "box", "size": [20, 4, 20], "color": "#E02020"}}}},
    {"name": "SouthWest", "position": [-30, 2, -30], "components": {"MeshRenderer": {"mesh": {"shape": "box", "size": [20, 4, 20], "color": "#2040E0"}}}},
    {"name": "Fighter", "layer": 8, "position": [-30, 2, 30], "components": {"MeshRenderer": {"mesh": {"shape": "box", "size": [20, 4, 20], "color": "#FFFFFF"}}}}
  ]},
  {"name": "Fog", "position": [30, 2, -30], "components": {"SaveScreen": {}, "MeshRenderer": {"mesh": {"shape": "box", "size": [20, 4, 20], "color": "#FFE020"}}}}
]})";

enum class Hue { red, green, blue };

Hue Dominant(Vector4 pixel) {
    if (pixel.r > pixel.g && pixel.r > pixel.b) return Hue::red;
    return pixel.g > pixel.b ? Hue::green : Hue::blue;
}

TEST_F(MapBakeTest, AMapShowsTheSceneryFromAboveWithNorthUp) {
    WriteContent("scenes/pictures/Quarters.json", kQuarters);
    ASSERT_EQ(Bake("pictures/Quarters"), 0);
    const Measure map = Read("Map/pictures/Quarters");
    ASSERT_EQ(map.size, Vector2Int(1024, 1024));
    // World (x, z) from -50 to 50 falls on the picture from left to right and from bottom to top.
    EXPECT_EQ(Dominant(map.At({0.8f, 0.2f})), Hue::red);
    EXPECT_EQ(Dominant(map.At({0.2f, 0.8f})), Hue::blue);
    EXPECT_EQ(Dominant(map.At({0.2f, 0.2f})), Hue::green) << "a fighter is left out";
    EXPECT_EQ(Dominant(map.At({0.8f, 0.8f})), Hue::green) << "what the game drives is left out";
    EXPECT_EQ(Dominant(map.At({0.5f, 0.5f})), Hue::green);
}

TEST_F(MapBakeTest, AMissingSceneFailsWithOneLine) {
    EXPECT_NE(Bake("pictures/Nowhere"), 0);
    EXPECT_FALSE(fs::exists(content.Path() + "/pictures/Map/pictures/Nowhere.png"));
}

}  // namespace
