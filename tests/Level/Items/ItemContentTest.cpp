// What the tables name for items exists and is made as the code expects: pictures, models, flight objects and
// effects.

#include "Data/Address/Data_Address.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Texture.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/ItemTest.h"
#include "Level/Projectiles/G_Bomb_Fly.h"
#include "Level/Projectiles/G_Bullet_Fly.h"
#include "Level/Projectiles/G_Bullet_FlyCheck.h"
#include "Level/Projectiles/G_Bullet_FlyMulti.h"
#include "Level/Projectiles/G_EffectDestory.h"

namespace {

using namespace TAVO_Data;

// Each test reads the tables in Data_Asset, so the fixture loads them before a test body runs. The
// helpers make real objects from the tables' addresses and destroy them again, which keeps the
// copies of one row apart from those of the next.
class ItemContentTest : public ItemTest {
protected:
    // LoadTables asserts that the tables are in. A fatal failure raised in a fixture's constructor
    // makes googletest skip the test body, so no test runs over half-loaded tables.
    ItemContentTest() { LoadTables(); }

    // Both checks are non-fatal, so a missing scene picture doesn't hide a missing icon of the
    // same item.
    void ExpectPictures(const ItemInfo& item) {
        EXPECT_TRUE(Assets::LoadNow<Texture>(item.scene)) << item.id << " " << item.scene;
        EXPECT_TRUE(Assets::LoadNow<Texture>(item.icon)) << item.id << " " << item.icon;
    }
    /// A copy of the template at `address`, which the test destroys; empty when there is none.
    Ref<Object> Made(const std::string& address) {
        // The shared pointer holds the template until Instantiate has made the copy. Callers own
        // that copy and have to test it before use.
        const std::shared_ptr<Template> made = Assets::LoadNow<Template>(address);
        return made ? made->Instantiate() : Ref<Object>();
    }
    template <class T>
    void ExpectCarries(const std::string& address, int id) {
        // Makes a copy of its own and destroys it, so a caller that wants to look further at the
        // same effect has to make another.
        const Ref<Object> object = Made(address);
        // Inside a helper an ASSERT leaves just the helper: the caller's loop goes on to the next
        // row. It also guards the two uses of the object below.
        ASSERT_TRUE(object) << id << " " << address;
        EXPECT_TRUE(object->GetComponent<T>()) << id << " " << address << " lacks " << ClassName<T>();
        object->Destroy();
    }
};

TEST_F(ItemContentTest, EveryItemHasItsPicturesAndItsModel) {
    const Data_Asset& data = Data_Asset::Instance();
    for (const WeaponInfo& weapon : data.list_weapon) {
        ExpectPictures(weapon.item);
        const Ref<Object> model = Made(weapon.model);
        // Here the ASSERT stands in the test body, so the first weapon without a model ends the
        // test. The bombs below use EXPECT with a guarded Destroy and go on to the next row.
        ASSERT_TRUE(model) << weapon.item.id;
        EXPECT_TRUE(model->Find("Fire")) << weapon.item.id;
        model->Destroy();
        if (!weapon.efxFire.empty()) {
            ExpectCarries<ParticleSystem>(weapon.efxFire, weapon.item.id);
            // A muzzle effect stays with its weapon and plays again with every shot.
            const Ref<Object> muzzle = Made(weapon.efxFire);
            EXPECT_FALSE(muzzle->GetComponent<G_EffectDestory>()) << weapon.efxFire;
            muzzle->Destroy();
        }
    }
    for (const BombInfo& bomb : data.list_bomb) {
        ExpectPictures(bomb.item);
        const Ref<Object> model = Made(bomb.model);
        EXPECT_TRUE(model) << bomb.item.id;
        if (model) model->Destroy();
    }
    for (const BulletInfo& bullet : data.list_bullet) ExpectPictures(bullet.item);
    for (const ArmorInfo& armor : data.list_armor) ExpectPictures(armor.item);
    for (const BloodInfo& blood : data.list_blood) ExpectPictures(blood.item);
    Step();
}

TEST_F(ItemContentTest, FlightObjectsCarryTheFlightTheirWeaponNeeds) {
    const Data_Asset& data = Data_Asset::Instance();
    for (const BulletInfo& bullet : data.list_bullet) {
        // The knife's row is passed over for both checks, the flight and the hit effect.
        if (bullet.weapon == WeaponType::knife) continue;
        const int id = bullet.item.id;
        // The weapon kind picks the flight component: the rpg and the shotgun have one each, and
        // the kinds that are left share G_Bullet_Fly.
        if (bullet.weapon == WeaponType::rpg) {
            ExpectCarries<G_Bullet_FlyCheck>(bullet.efxFly, id);
        } else if (bullet.weapon == WeaponType::shotgun) {
            ExpectCarries<G_Bullet_FlyMulti>(bullet.efxFly, id);
        } else {
            ExpectCarries<G_Bullet_Fly>(bullet.efxFly, id);
        }
        ExpectCarries<G_EffectDestory>(bullet.efxDestory, id);
    }
    for (const BombInfo& bomb : data.list_bomb) {
        ExpectCarries<G_Bomb_Fly>(bomb.efxFly, bomb.item.id);
        ExpectCarries<G_EffectDestory>(bomb.efxDestory, bomb.item.id);
        const Ref<Object> flight = Made(bomb.efxFly);
        // A curve changes its value only between keys: with a single key it would stay constant
        // over the whole throw.
        EXPECT_GE(flight->Get<G_Bomb_Fly>().curve.KeyCount(), 2);
        flight->Destroy();
    }
    Step();
}

/// Every effect that the tables and the fighters name: muzzle flashes, flights, blasts, healing and death.
std::vector<std::string> EffectAddresses() {
    const Data_Asset& data = Data_Asset::Instance();
    // These two addresses aren't read from a table here, so they are listed by hand. An address
    // that two rows share appears twice and is simply checked twice.
    std::vector<std::string> all = {"efx_blood", "efx_player_dead"};
    for (const WeaponInfo& weapon : data.list_weapon) all.push_back(weapon.efxFire);
    for (const BulletInfo& bullet : data.list_bullet) {
        all.push_back(bullet.efxFly);
        all.push_back(bullet.efxDestory);
    }
    for (const BombInfo& bomb : data.list_bomb) {
        all.push_back(bomb.efxFly);
        all.push_back(bomb.efxDestory);
    }
    std::erase(all, "");
    return all;
}

// ItemHolderTest checks a weapon's flash against the same 18, so the two numbers have to change
// together.
constexpr int kEffectsLayer = 18;

// Out of the player's sight the picture shows only what the sight mask keeps, and effects are left out of it, so a
// fight behind a wall doesn't give itself away.
TEST_F(ItemContentTest, EveryEffectLoadsWhollyOnTheEffectsLayer) {
    for (const std::string& address : EffectAddresses()) {
        const Ref<Object> effect = Made(address);
        ASSERT_TRUE(effect) << address;
        // Walks the tree with a stack of its own: each object taken off is checked and its direct
        // children are put on, so every descendant is reached once. A wrong layer deep in an
        // effect is reported by that child's name.
        std::vector<const Object*> open = {effect.Get()};
        while (!open.empty()) {
            const Object* at = open.back();
            open.pop_back();
            EXPECT_EQ(at->Layer(), kEffectsLayer) << address << " " << at->Name();
            for (const auto& child : at->Children()) open.push_back(child.get());
        }
        effect->Destroy();
    }
    Step();
}

// A blast, a hit or a fall plays once and goes; nothing of it is left in the scene, however many there were.
TEST_F(ItemContentTest, EveryOneShotEffectPlaysAWhileAndThenGoes) {
    // The effects are looked at after about 0.1 s, when they must show particles, and again about
    // 4.1 s after they were made, when they must be gone.
    constexpr float kSeen = 0.1f;
    constexpr float kLongest = 4;
    const Data_Asset& data = Data_Asset::Instance();
    std::vector<std::string> oneShots = {"efx_player_dead"};
    for (const BulletInfo& bullet : data.list_bullet) oneShots.push_back(bullet.efxDestory);
    for (const BombInfo& bomb : data.list_bomb) oneShots.push_back(bomb.efxDestory);
    std::erase(oneShots, "");
    // Holds each effect beside its address, so that a failure can name it. A Ref turns false once
    // its object is destroyed, which the last loop relies on.
    std::vector<std::pair<std::string, Ref<Object>>> made;
    for (const std::string& address : oneShots) {
        // The effect is handed over through a callback, not returned. The callback writes to
        // `made` by reference, so it has to run before the test ends, which the size check below
        // makes sure of.
        Data_Address::CreateObj(
            address, {0, 0, 0}, Quaternion(),
            Callback<Ref<Object>>::Unowned([&, address](Ref<Object> effect) { made.emplace_back(address, effect); }),
            3);
    }
    StepSeconds(kSeen);
    // Without this check the loops below would pass over an empty list if no effect had arrived.
    ASSERT_EQ(made.size(), oneShots.size());
    for (const auto& [address, effect] : made) {
        ASSERT_TRUE(effect) << address;
        int particles = 0;
        // Counts over the whole tree, since one part may have no particles at this moment while
        // another has some.
        for (const Ref<ParticleSystem>& part : effect->GetComponentsInTree<ParticleSystem>()) {
            particles += part->ParticleCount();
        }
        EXPECT_GT(particles, 0) << address;
    }
    StepSeconds(kLongest);
    // Nothing in this test destroys the effects, so each has to end itself within the time given.
    for (const auto& [address, effect] : made) EXPECT_FALSE(effect) << address << " is still there";
}

TEST_F(ItemContentTest, TheTrayHasItsParts) {
    const Ref<Object> tray = Made("Item/item_tray");
    ASSERT_TRUE(tray);
    EXPECT_TRUE(tray->GetComponent<G_Item_Tray>());
    EXPECT_TRUE(tray->GetComponent<Collider>());
    // ItemTrayTest searches for lying trays with the layer bit 14, so a tray on another layer
    // would not be found by that search.
    EXPECT_EQ(tray->Layer(), 14);
    const Animation& animation = tray->Get<Animation>("Size");
    EXPECT_TRUE(animation.FindClip("Scene_Item"));
    // ItemTrayTest expects this clip to play on "Size" when a tray is picked up.
    EXPECT_TRUE(animation.FindClip("Scene_Item_Get"));
    for (const char* part : {"Size/Item", "Back"}) EXPECT_TRUE(tray->At(part).GetComponent<MeshRenderer>()) << part;
    for (const char* part : {"Size/Star1", "Size/Star2"}) EXPECT_TRUE(tray->Find(part)) << part;
    EXPECT_TRUE(tray->At("Effect").GetComponent<ParticleSystem>());
    // Made, a tray starts hidden and without a picture.
    EXPECT_FALSE(tray->At("Size").IsActive());
    // The picture has a switch of its own, apart from that of its parent "Size": it has to be off
    // by itself, and ItemTrayTest waits for it to come on once the picture is there.
    EXPECT_FALSE(tray->At("Size/Item").IsActive());
    tray->Destroy();
    Step();
}

}  // namespace
