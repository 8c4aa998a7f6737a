// Trays and the item kinds on their own: what a lying item shows, the pick-up, and weapons and throwables that no
// fighter holds.

#include "Data/Settings/Data_UI.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"
#include "Level/Items/ItemTest.h"

namespace {

using namespace TAVO_Data;

// The tests lean on what the tables say of these ids: the stars of 1021, the rounds that belong to
// the pistol and the rifle, and two armours whose backs differ in colour.
constexpr int kPistol = 1000;
constexpr int kRifle = 1001;
constexpr int kSubgun = 1002;
constexpr int kShotgun = 1003;
constexpr int kRocketLauncher = 1004;
constexpr int kMarksmanRifle = 1021;  // two stars
constexpr int kKnife = 1999;
constexpr int kPistolRounds = 2000;
constexpr int kRifleRounds = 2001;
constexpr int kLightArmour = 4000;
constexpr int kHeavyArmour = 4002;
constexpr int kBandage = 5000;
constexpr int kGrenade = 3000;

class ItemTrayTest : public ItemTest {
protected:
    ItemTrayTest() { LoadTables(); }

    // Drops one item through the registry, so it comes back already lying with its tray out.
    // CreateLevelItem by itself leaves the tray inactive until ToActive.
    Ref<B_Item> Lying(ItemType type, int itemId, Vector3 at = {2, 0, 3}) {
        return Registry().DropSceneItem(type, itemId, at, 1);
    }
    // A tray counts as shown when its flag, its "Size" part and the renderer of its back agree.
    // IsActiveInScene also takes in the parents, so a tray whose own object is inactive isn't
    // shown.
    static bool Shown(const G_Item_Tray& tray) {
        return tray.isShow && tray.Owner().At("Size").IsActiveInScene() &&
               tray.Owner().Get<MeshRenderer>("Back").IsEnabled();
    }
};

TEST_F(ItemTrayTest, ALyingWeaponsTrayShowsItsPictureAndStarsUntilItIsHidden) {
    const Ref<B_Item> rifle = Registry().CreateLevelItem(ItemType::weapon, 0, kMarksmanRifle, 1);
    G_Item_Tray& tray = *rifle->tray;
    EXPECT_FALSE(tray.Owner().IsActive());
    EXPECT_FALSE(Shown(tray));
    rifle->ToActive({2, 0, 3});
    EXPECT_TRUE(tray.Owner().IsActiveInScene());
    EXPECT_EQ(tray.Owner().Layer(), 14);
    EXPECT_EQ(tray.Item(), rifle);
    // The item stands half a unit above the point where it was put down.
    EXPECT_EQ(rifle->Owner().Position(), Vector3(2, 0.5f, 3));
    EXPECT_TRUE(Shown(tray));
    // The picture arrives later than the tray, which is already shown without it.
    ASSERT_TRUE(StepUntil([&] { return tray.Owner().At("Size/Item").IsActive(); }, 1));
    EXPECT_TRUE(tray.Owner().Get<MeshRenderer>("Size/Item").GetMaterial().HasProperty("_MainTex"));
    // The stars aren't added up: a weapon of two stars shows "Star2" alone.
    EXPECT_FALSE(tray.Owner().At("Size/Star1").IsActive());
    EXPECT_TRUE(tray.Owner().At("Size/Star2").IsActive());
    EXPECT_EQ(tray.Owner().At("Size").LocalScale(), Vector3(1.2f, 1.2f, 1));

    Registry().SetItemShow(rifle, false);
    EXPECT_FALSE(Shown(tray));
    Registry().SetItemShow(rifle, true);
    EXPECT_TRUE(Shown(tray));

    // A carried item's tray is left alone.
    rifle->ToHand(nullptr);
    Registry().SetItemShow(rifle, false);
    // The flag keeps the true it got while the rifle lay. The tray can still be read here, since a
    // picked tray lives on for about a second.
    EXPECT_TRUE(tray.isShow);
}

TEST_F(ItemTrayTest, APickedTrayPlaysItsPickUpAndGoesASecondLater) {
    const Ref<B_Item> pistol = Lying(ItemType::weapon, kPistol);
    // Held apart from the pistol, so that the tray can be followed after the item has been picked
    // up.
    const Ref<G_Item_Tray> tray = pistol->tray;
    pistol->ToHand(nullptr);
    EXPECT_EQ(pistol->state, B_Item::State::hand);
    ASSERT_TRUE(tray);
    EXPECT_TRUE(tray->Owner().At("Size").Get<Animation>().IsPlaying("Scene_Item_Get"));
    // The collider and the back go off at once, while the clip still plays, so the tray can't be
    // found a second time.
    EXPECT_FALSE(tray->GetComponent<Collider>()->IsEnabled());
    EXPECT_FALSE(tray->Owner().At("Back").IsActive());
    // Still there after 0.9 s and gone after 1.1 s, which puts its end at about one second.
    StepSeconds(0.9f);
    EXPECT_TRUE(tray);
    StepSeconds(0.2f);
    EXPECT_FALSE(tray);
}

TEST_F(ItemTrayTest, AnItemThatIsGoneTakesItsTrayAtOnce) {
    const Ref<B_Item> pistol = Lying(ItemType::weapon, kPistol);
    const Ref<G_Item_Tray> tray = pistol->tray;
    pistol->ToDestory();
    Step();
    // One frame is enough here: no pick-up is played, so there is nothing to wait for.
    EXPECT_FALSE(tray);
    EXPECT_EQ(pistol->levelId, -1);
    // The item's own object isn't destroyed but switched off, so a Ref to it can still be read.
    EXPECT_FALSE(pistol->Owner().IsActive());
    // A gone item is never put down or picked up again.
    pistol->ToActive({0, 0, 0});
    pistol->ToHand(nullptr);
    EXPECT_EQ(pistol->state, B_Item::State::destory);
}

TEST_F(ItemTrayTest, AnItemMadeStraightIntoAHandShowsNoPickUp) {
    const Ref<B_Item> knife = Registry().CreateLevelItem(ItemType::weapon, -1, kKnife, 1);
    const Ref<G_Item_Tray> tray = knife->tray;
    knife->ToHand(nullptr);
    Step();
    // The knife never lay on the ground, so its tray goes within a frame, without the second that
    // a pick-up takes.
    EXPECT_FALSE(tray);
}

TEST_F(ItemTrayTest, AShotUsesALoadedAndACarriedRound) {
    const Ref<G_Item_Weapon> pistol = Lying(ItemType::weapon, kPistol).As<G_Item_Weapon>();
    const Ref<G_Item_Bullet> rounds = Lying(ItemType::bullet, kPistolRounds).As<G_Item_Bullet>();
    rounds->num = 30;
    pistol->bullet = rounds;
    pistol->bulletNumNow = 12;
    EXPECT_TRUE(pistol->CheakCanFire());
    // The reserve counts the loaded rounds as well, so one shot lowers both numbers: 12 to 11 and
    // 30 to 29.
    pistol->Fire(true);
    EXPECT_EQ(pistol->bulletNumNow, 11);
    EXPECT_EQ(rounds->num, 29);
    EXPECT_FLOAT_EQ(pistol->fireDelay, pistol->weapon.fireDelay);
    EXPECT_FALSE(pistol->CheakCanFire());
    // With false the shot spends no round; the tests below use it to get a muzzle flash from an
    // empty weapon.
    pistol->Fire(false);
    EXPECT_EQ(pistol->bulletNumNow, 11);

    // Put down again, it is empty and unlinked.
    pistol->ToActive({5, 0, 5});
    EXPECT_EQ(pistol->bulletNumNow, 0);
    EXPECT_FALSE(pistol->bullet);
    EXPECT_EQ(pistol->fireDelay, 0);
    // The delay is back at 0, so the empty magazine alone is what forbids the shot.
    EXPECT_FALSE(pistol->CheakCanFire());
}

TEST_F(ItemTrayTest, AKnifeNeedsNoRounds) {
    const Ref<G_Item_Weapon> knife = Lying(ItemType::weapon, kKnife).As<G_Item_Weapon>();
    EXPECT_TRUE(knife->CheakCanFire());
    knife->Fire(true);
    // The count stays at 0 and doesn't go below it, and the knife has no reload to start.
    EXPECT_EQ(knife->bulletNumNow, 0);
    knife->BulletUpload();
    EXPECT_FALSE(knife->isBulletUpload);
}

TEST_F(ItemTrayTest, AThrowableStackNeverFallsBelowNothing) {
    const Ref<G_Item_Bomb> grenade = Lying(ItemType::bomb, kGrenade).As<G_Item_Bomb>();
    grenade->num = 1;
    EXPECT_TRUE(grenade->CheakCanFire());
    grenade->Fire();
    EXPECT_EQ(grenade->num, 0);
    EXPECT_FLOAT_EQ(grenade->fireDelay, grenade->bomb.fireDelay);
    // Clears the delay, so that the empty stack is the one reason left why it can't be thrown.
    grenade->fireDelay = 0;
    EXPECT_FALSE(grenade->CheakCanFire());
    // Called without asking CheakCanFire first: Fire itself has to keep the stack from reaching
    // -1.
    grenade->Fire();
    EXPECT_EQ(grenade->num, 0);
}

TEST_F(ItemTrayTest, AWeaponsModelIsHiddenWhileItLiesAndGoesWithIt) {
    const Ref<G_Item_Weapon> pistol = Lying(ItemType::weapon, kPistol).As<G_Item_Weapon>();
    // Set as soon as the model is asked for; the model itself arrives some frames later.
    EXPECT_TRUE(pistol->modelIsCreate);
    ASSERT_TRUE(StepUntil([&] { return bool(pistol->model); }, 1));
    EXPECT_EQ(pistol->model->Parent(), Ref<Object>(pistol->Owner()));
    EXPECT_FALSE(pistol->model->IsActive());
    pistol->SetModelShow1(true);
    EXPECT_TRUE(pistol->model->IsActive());

    // Held apart from the pistol, to see that the model's object is really gone and not just let
    // go of.
    const Ref<Object> model = pistol->model;
    pistol->ToDestory();
    Step();
    EXPECT_FALSE(model);
}

TEST_F(ItemTrayTest, AModelThatArrivesAfterItsItemIsGoneIsReleased) {
    const Ref<G_Item_Weapon> pistol = Lying(ItemType::weapon, kPistol).As<G_Item_Weapon>();
    pistol->SetModelShow1(true);
    // No frame runs between the drop and this call, so the item is gone before its model arrives.
    pistol->ToDestory();
    // Gives the model time to arrive. It must then be neither linked to the pistol nor left as a
    // child under it.
    StepSeconds(0.2f);
    EXPECT_FALSE(pistol->model);
    EXPECT_EQ(pistol->Owner().ChildCount(), 0);
}

TEST_F(ItemTrayTest, TheMuzzleFlashSitsAtTheModelsMuzzleAndPlaysWithEveryShot) {
    const Ref<G_Item_Weapon> pistol = Lying(ItemType::weapon, kPistol).As<G_Item_Weapon>();
    ASSERT_TRUE(StepUntil([&] { return bool(pistol->model); }, 1));
    // Until a flash exists the fire position is the weapon's own, even when the model is already
    // there.
    EXPECT_EQ(pistol->Weapon_firePos(), pistol->Owner().Position());
    pistol->Fire(false);
    EXPECT_TRUE(pistol->efxFireIsCreate);
    ASSERT_TRUE(StepUntil([&] { return bool(pistol->efx_fire); }, 1));
    const Vector3 muzzle = pistol->model->At("Fire").Position();
    EXPECT_LT(Distance(pistol->Weapon_firePos(), muzzle), 1e-4f);
    // The first flash has to be over, or the check after the second shot would pass without a new
    // start.
    StepSeconds(0.5f);
    EXPECT_FALSE(pistol->efx_fire->IsPlaying());
    pistol->Fire(false);
    EXPECT_TRUE(pistol->efx_fire->IsPlaying());
}

// A flash has several parts and a blade's swing an animated arc: a later shot starts every one of them again, not
// only the first.
TEST_F(ItemTrayTest, EveryPartOfAMuzzleEffectPlaysAgainWithEachShot) {
    // The pistol stands for flashes made of particles, the knife for a swing with an animated arc.
    for (const int weaponId : {kPistol, kKnife}) {
        const Ref<G_Item_Weapon> weapon = Lying(ItemType::weapon, weaponId).As<G_Item_Weapon>();
        weapon->Fire(false);
        ASSERT_TRUE(StepUntil([&] { return bool(weapon->efx_fire); }, 1)) << weaponId;
        const Object& effect = weapon->efx_fire->Owner();
        const auto parts = effect.GetComponentsInTree<ParticleSystem>();
        const auto arcs = effect.GetComponentsInTree<Animation>();
        // With a single part the test couldn't tell "the first one" from "every one".
        EXPECT_GT(parts.size() + arcs.size(), 1u) << weaponId;
        StepSeconds(1);
        // Each part must have ended before the second shot: particles left from the first would
        // make the later count prove nothing.
        for (const Ref<ParticleSystem>& part : parts) ASSERT_FALSE(part->IsAlive()) << weaponId;
        for (const Ref<Animation>& arc : arcs) ASSERT_FALSE(arc->IsPlaying()) << weaponId;
        weapon->Fire(false);
        // The particles are counted after a frame, so that the restarted parts have had time to
        // emit.
        Step();
        for (const Ref<ParticleSystem>& part : parts) EXPECT_GT(part->ParticleCount(), 0) << weaponId;
        for (const Ref<Animation>& arc : arcs) EXPECT_TRUE(arc->IsPlaying()) << weaponId;
    }
}

// The back tells the kind at a glance: every weapon kind and the throwables lie on a bright colour of their own,
// rounds on the colour of the weapon that takes them, armour on the colour of its level, healing items on green.
TEST_F(ItemTrayTest, EachKindLiesOnABrightBackOfItsOwnColour) {
    // Drops a fresh item for each colour and reads its back at once, without waiting for the
    // picture.
    const auto back = [&](ItemType type, int itemId) {
        return Lying(type, itemId)->tray->Owner().Get<MeshRenderer>("Back").GetMaterial().GetColor();
    };
    const std::vector<std::pair<std::string, Color>> kinds{
        {"pistol", back(ItemType::weapon, kPistol)},           {"rifle", back(ItemType::weapon, kRifle)},
        {"subgun", back(ItemType::weapon, kSubgun)},           {"shotgun", back(ItemType::weapon, kShotgun)},
        {"rpg", back(ItemType::weapon, kRocketLauncher)},      {"grenade", back(ItemType::bomb, kGrenade)},
        {"light armour", back(ItemType::armor, kLightArmour)}, {"heavy armour", back(ItemType::armor, kHeavyArmour)},
        {"bandage", back(ItemType::blood, kBandage)},
    };
    constexpr float kBrightChannel = 0.75f;  // the interface's dull slot colours stay well below it
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Color c = kinds[i].second;
        // The brightest channel decides, so a pure red passes as well as a light grey.
        EXPECT_GE(std::max({c.r, c.g, c.b}), kBrightChannel) << kinds[i].first;
        EXPECT_EQ(c.a, 1) << kinds[i].first;
        // Compares each kind with those before it, so every one of the 36 pairs of the 9 kinds is
        // checked once.
        for (size_t k = 0; k < i; ++k) EXPECT_NE(c, kinds[k].second) << kinds[i].first << " and " << kinds[k].first;
    }
    // Rounds are left out of the list above, since they share their weapon's colour on purpose and
    // would fail its check.
    EXPECT_EQ(back(ItemType::bullet, kPistolRounds), back(ItemType::weapon, kPistol));
    EXPECT_EQ(back(ItemType::bullet, kRifleRounds), back(ItemType::weapon, kRifle));
}

// A tray without backs of its own for weapons and throwables keeps the kinds apart by their interface colours.
TEST_F(ItemTrayTest, WithoutItsOwnBacksAWeaponLiesOnItsInterfaceColour) {
    // This tray has a plain "Back" and sets no colours, so the ones that show come from the
    // interface settings.
    const Ref<Object> object = Spawn(R"({"name": "Bare", "components": {"G_Item_Tray": {}},
        "children": [{"name": "Back", "components": {"MeshRenderer": {"mesh": "box"}}}]})");
    G_Item_Tray& tray = object->Get<G_Item_Tray>();
    const auto shown = [&] { return object->Get<MeshRenderer>("Back").GetMaterial().GetColor(); };
    const Data_UI& ui = Data_UI::Instance();
    tray.SetWeaponBack(WeaponType::shotgun);
    // The back is opaque whatever the alpha of the interface colour, so the colours are compared
    // at alpha 1.
    EXPECT_EQ(shown(), ui.GetUIWeaponBackColor(WeaponType::shotgun).WithAlpha(1));
    tray.SetBombBack();
    // Throwables have no interface colour of their own here and take that of the knife.
    EXPECT_EQ(shown(), ui.GetUIWeaponBackColor(WeaponType::knife).WithAlpha(1));
}

TEST_F(ItemTrayTest, AFighterInReachFindsALyingTrayOnLayer14UntilItIsPicked) {
    const Ref<B_Item> pistol = Lying(ItemType::weapon, kPistol, {2, 0, 3});
    const auto trays = [] {
        std::vector<Ref<G_Item_Tray>> found;
        // The tray at (2, 0, 3) is about 1.8 from the centre of the sphere on the ground, well
        // within 2.5. The layer bit leaves out objects on other layers, and hits without a
        // G_Item_Tray are passed over.
        for (const PhysicsHit& hit : Physics::OverlapSphere({3.5f, 0, 4}, 2.5f, LayerBit(14))) {
            if (const Ref<G_Item_Tray> tray = hit.object->GetComponent<G_Item_Tray>()) found.push_back(tray);
        }
        return found;
    };
    ASSERT_EQ(trays().size(), 1u);
    EXPECT_EQ(trays()[0]->item, pistol);
    pistol->ToHand(nullptr);
    // No frame runs after the pick-up: the tray still exists, but with its collider off the search
    // must miss it at once.
    EXPECT_TRUE(trays().empty());
}

}  // namespace
