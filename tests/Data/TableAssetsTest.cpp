// Every asset address of the game's own tables, loaded by the class that the game loads it with: the pictures,
// models, effects and sounds that items, characters, families and bosses name.

#include "App/Components.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/Texture.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <functional>
#include <set>

namespace {

using namespace TAVO_Data;

// model and effect load as the same class, but the kind is part of the key, so one address used as
// both is listed twice.
enum class Kind { picture, model, effect, sound };

/// Gathers each address once with the rows that name it, then loads them all.
class AssetAudit {
public:
    void Add(Kind kind, const std::string& address, const std::string& where) {
        // An empty address names nothing on purpose: a melee weapon has no tracer and no impact sound.
        if (address.empty()) return;
        // insert() reports true only for a new pair, so an address shared by several rows is
        // loaded once and reported under the first row that named it.
        if (seen_.insert({kind, address}).second) wanted_.push_back({kind, address, where});
    }

    void AddItem(const ItemInfo& item) {
        const std::string where = fmt::format("item {}", item.id);
        Add(Kind::picture, item.icon, where);
        Add(Kind::picture, item.scene, where);
    }

    // Loads every gathered address at once, without stepping frames, and gives one line for each
    // that comes back null, in the order of adding.
    std::vector<std::string> Missing() const {
        std::vector<std::string> missing;
        for (const Wanted& w : wanted_) {
            if (!Loads(w.kind, w.address)) missing.push_back(fmt::format("{}: \"{}\"", w.where, w.address));
        }
        return missing;
    }

    size_t Count() const { return wanted_.size(); }

private:
    struct Wanted {
        Kind kind;
        std::string address;
        std::string where;
    };

    static bool Loads(Kind kind, const std::string& address) {
        switch (kind) {
            case Kind::picture:
                return Assets::LoadNow<Sprite>(address) != nullptr;
            case Kind::model:
            case Kind::effect:
                return Assets::LoadNow<Template>(address) != nullptr;
            case Kind::sound:
                return Assets::LoadNow<AudioClip>(address) != nullptr;
        }
        // Each enumerator returns above, so this is reached only by a value outside the
        // enumeration, which then counts as missing.
        return false;
    }

    // The set finds repeats, while the vector keeps the order of the tables for the report.
    std::set<std::pair<Kind, std::string>> seen_;
    std::vector<Wanted> wanted_;
};

class TableAssetsTest : public EngineTest {
protected:
    // Runs before SetUp, so the game's components are in place before any model or effect is
    // loaded as a Template.
    TableAssetsTest() { components = GameComponents(); }

    // Init only starts the loading; isInit turns true as frames pass. The wait belongs in here
    // because the loader is a local that ends with this method. A failed ASSERT_TRUE in SetUp
    // keeps the test body from running.
    void SetUp() override {
        Data_Load load;
        load.Init({});
        StepUntil([] { return Data_Asset::Instance().isInit; });
        ASSERT_TRUE(Data_Asset::Instance().isInit);
    }
};

TEST_F(TableAssetsTest, EveryAddressInTheTablesHasItsAsset) {
    const Data_Asset& data = Data_Asset::Instance();
    AssetAudit audit;
    for (const WeaponInfo& weapon : data.list_weapon) {
        // The item's two pictures are reported as "item", the weapon's own assets as "weapon",
        // both with the same id.
        audit.AddItem(weapon.item);
        const std::string where = fmt::format("weapon {}", weapon.item.id);
        audit.Add(Kind::model, weapon.model, where);
        audit.Add(Kind::effect, weapon.efxFire, where);
        audit.Add(Kind::sound, weapon.audioFire, where);
    }
    for (const BulletInfo& bullet : data.list_bullet) {
        audit.AddItem(bullet.item);
        const std::string where = fmt::format("bullet {}", bullet.item.id);
        audit.Add(Kind::effect, bullet.efxFly, where);
        audit.Add(Kind::effect, bullet.efxDestory, where);
        audit.Add(Kind::sound, bullet.audioDestory, where);
    }
    for (const BombInfo& bomb : data.list_bomb) {
        audit.AddItem(bomb.item);
        const std::string where = fmt::format("throwable {}", bomb.item.id);
        audit.Add(Kind::model, bomb.model, where);
        audit.Add(Kind::effect, bomb.efxFly, where);
        audit.Add(Kind::effect, bomb.efxDestory, where);
        audit.Add(Kind::sound, bomb.audioDestory, where);
    }
    // Armour and healing items add only the two pictures of their item.
    for (const ArmorInfo& armor : data.list_armor) audit.AddItem(armor.item);
    for (const BloodInfo& blood : data.list_blood) audit.AddItem(blood.item);
    for (const CharHomeInfo& family : data.list_charHome) {
        audit.Add(Kind::picture, family.icon, fmt::format("family {}", family.id));
    }
    for (const CharInfo& character : data.list_char) {
        const std::string where = fmt::format("character {}", character.id);
        audit.Add(Kind::model, character.model, where);
        audit.Add(Kind::picture, character.icon, where);
        audit.Add(Kind::picture, character.show, where);
    }
    for (const BossInfo& boss : data.list_boss) {
        const std::string where = fmt::format("boss {}", boss.id);
        audit.Add(Kind::model, boss.model, where);
        audit.Add(Kind::picture, boss.icon, where);
    }
    // With no addresses gathered, the list of missing ones would be empty too and the test would
    // pass without having loaded anything.
    ASSERT_GT(audit.Count(), 0u);
    const std::vector<std::string> missing = audit.Missing();
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
