// Family skills in a network battle: the server hurts, kills and heals by the local battle's rules with the skill of
// the character that each player owns, never one that a player only claims, and holds every gun to its reload.

#include "BattleTestKit.h"
#include "SignedIn.h"
#include "SlowRoad.h"

#include "Data/Tables/FamilySkill.h"
#include "Server/ServerTables.h"

#include <algorithm>

namespace {

using namespace BattleMsg;
using namespace std::chrono_literals;
using TAVO_Data::FamilySkill;
using SteadyClock = std::chrono::steady_clock;

constexpr int16_t kShotgun = 1003;
constexpr int16_t kArmour = 4000;
constexpr int16_t kGrenade = 3000;
constexpr int16_t kSubgun = 1002;
constexpr int16_t kSubgunRounds = 2002;
constexpr int16_t kPistol = 1000;
constexpr int16_t kPistolRounds = 2000;
constexpr int kMembers = 5;  // characters per family
constexpr size_t kDrinkGrenade = 3, kDrinkShotgun = 4, kDrinkShells = 5;
constexpr uint8_t kGunSlot = 1;
constexpr int16_t kKnife = 1999;
constexpr int kFullHp = 1000;
constexpr float kPercent = 0.01f;

/// The characters of family `home`; owning them all gives its highest level.
std::vector<int> Family(int home) {
    std::vector<int> ids;
    for (int k = 0; k < kMembers; ++k) ids.push_back(home * kMembers + k);
    return ids;
}

class FamilySkillTest : public BattleTest {
protected:
    struct Player {
        std::string name;
        std::vector<int> owned;  // none: the player does not sign in
        int plays = 3;           // the character it names at the match
        float x = 0, z = 0;
        Seat seat;
        int hp = 1000, armor = 0;
        SteadyClock::time_point lastShot{};
    };

    /// The skill that the server owes the player: that of its character at its family level, if it owns it.
    FamilySkill SkillOf(const Player& player) const {
        const auto& owned = player.owned;
        if (std::find(owned.begin(), owned.end(), player.plays) == owned.end()) return {};
        return FamilySkill::OfCharacter(tables.Data(), player.plays, tables.FamilyLevel(player.plays, owned));
    }

    /// A room of just these players, with the cheats that hand out items, in battle and off the plane.
    void Enter(const std::vector<Player*>& players) {
        auto options = ShortRooms();
        options.roomSize = static_cast<int>(players.size());
        options.waitSeconds = 20;  // the room closes when it is full
        options.cheats = true;
        StartServer(options);
        std::vector<Seat*> seats;
        for (Player* player : players) {
            std::string token;
            if (!player->owned.empty())
                token = SignedInWithTeam(server->Ports().web, player->owned, {player->owned[0], -1, -1}, player->name);
            player->seat = Join(player->name, player->plays, token);
            seats.push_back(&player->seat);
        }
        StartBattle(seats);
        for (Player* player : players) Move(player->seat, player->x, player->z);
    }

    /// The supply drink at the player's feet.
    static std::optional<GiveMeADrinkRes> Drink(Player& player) {
        player.seat.link->Send(GiveMeADrinkReq{});
        return player.seat.link->Next<GiveMeADrinkRes>([&](const auto& d) { return d.unread == player.seat.id; });
    }

    static bool Pick(Player& player, int32_t sceneId, uint8_t slot = 0) {
        player.seat.link->Send(PickItemReq{player.seat.id, sceneId, slot});
        return player.seat.link
            ->Next<PickItemRes>([&](const auto& p) { return p.player == player.seat.id && p.sceneId == sceneId; })
            .has_value();
    }

    static bool InHand(Player& player, uint8_t slot) {
        player.seat.link->Send(SwitchWeaponReq{player.seat.id, slot});
        return player.seat.link
            ->Next<SwitchWeaponRes>([&](const auto& s) { return s.player == player.seat.id && s.slot == slot; })
            .has_value();
    }

    /// A shot of the shooter's weapon in hand from `distance` before the target, paced as a client paces it.
    static std::optional<HitRecord> Shoot(Player& shooter, Player& target, float distance, float fireDelay) {
        std::this_thread::sleep_until(shooter.lastShot + std::chrono::duration<float>(fireDelay) + 50ms);
        Move(shooter.seat, target.x, target.z - distance);
        shooter.seat.link->Send(FireReq{shooter.seat.id, 0, 1, {target.seat.id}});
        shooter.lastShot = SteadyClock::now();
        // Every shot reaches every link: the target's own holds those at others too.
        const auto shot = target.seat.link->Next<FireRes>([&](const auto& s) {
            return s.shooter == shooter.seat.id && s.targets.size() == 1 && s.targets[0].netId == target.seat.id;
        });
        if (!shot) return std::nullopt;
        return shot->targets[0];
    }

    ServerTables tables;
};

TEST_F(FamilySkillTest, ShotsKillsAndRegenerationFollowTheSkillsThatPlayersOwn) {
    Player hound{"hound", Family(7), 35, 0, 0};
    Player unbroken{"unbroken", Family(9), 45, 30, 0};
    Player mender{"mender", Family(6), 30, 60, 0};
    Player buck{"buck", Family(3), 15, 0, 40};
    Player breaker{"breaker", Family(1), 5, 10, 40};
    Player faker{"faker", {3}, 15, 20, 40};  // signed in, but does not own the character it names
    Player stranger{"stranger", {}, 15, 30, 40};
    Enter({&hound, &unbroken, &mender, &buck, &breaker, &faker, &stranger});

    for (Player* shooter : {&buck, &breaker, &faker, &stranger}) {
        SCOPED_TRACE(shooter->name);
        const auto drink = Drink(*shooter);
        ASSERT_TRUE(drink);
        ASSERT_TRUE(Pick(*shooter, drink->sceneIds[kDrinkShotgun], kGunSlot));
        ASSERT_TRUE(Pick(*shooter, drink->sceneIds[kDrinkShells]));
        ASSERT_TRUE(InHand(*shooter, kGunSlot));
    }
    const TAVO_Data::WeaponInfo shotgun = tables.Data().GetWeaponById(kShotgun);
    std::this_thread::sleep_for(std::chrono::duration<float>(shotgun.bulletLoadDelay) + 100ms);

    struct Row {
        Player* shooter;
        Player* target;
        float distance;
        bool skillShows;  // whether the shot differs from one without a skill
        bool armourFirst = false;
    };
    const Row rows[] = {
        {&buck, &hound, 5, true},       // the shotgun family's factor
        {&faker, &hound, 5, false},     // a character that the account does not own
        {&stranger, &hound, 5, false},  // a character named without signing in
        {&breaker, &hound, 5, false},   // the armour breakers on a target without armour
        {&breaker, &hound, 5, true, true}, {&stranger, &hound, 5, false},  // on what armour is left
        {&buck, &unbroken, 0, true},       {&breaker, &unbroken, 0, false}, {&faker, &unbroken, 0, false},
        {&stranger, &unbroken, 0, false},  {&faker, &mender, 5, false},
    };
    auto menderHit = SteadyClock::now();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shooter->name + " on " + row.target->name);
        Player& target = *row.target;
        if (row.armourFirst) {
            const auto armour = FindItem(target.seat, kArmour);
            ASSERT_TRUE(armour);
            const auto worn = PickUp(target.seat, *armour);
            ASSERT_TRUE(worn);
            target.armor = worn->count;
            Move(target.seat, target.x, target.z);
        }
        const FamilySkill skill = SkillOf(*row.shooter);
        const Vector2Int expected =
            skill.AfterHit(skill.ShotgunDamage(shotgun.damage, shotgun.range, row.distance), target.hp, target.armor);
        const FamilySkill none;
        const Vector2Int plain =
            none.AfterHit(none.ShotgunDamage(shotgun.damage, shotgun.range, row.distance), target.hp, target.armor);
        EXPECT_EQ(expected != plain, row.skillShows);
        const auto hit = Shoot(*row.shooter, target, row.distance, shotgun.fireDelay);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->hp, expected.x);
        EXPECT_EQ(hit->armor, expected.y);
        target.hp = hit->hp;
        target.armor = hit->armor;
        if (&target == &mender) menderHit = SteadyClock::now();
    }

    // Below its share of hit points and without armour, the unbroken family gains its amount every second.
    ASSERT_LT(unbroken.hp, SkillOf(unbroken).power * kPercent * kFullHp);
    const auto rising = unbroken.seat.link->Next<SyncHpRes>({}, 3s);
    ASSERT_TRUE(rising);
    EXPECT_EQ(rising->hp, unbroken.hp + static_cast<int>(SkillOf(unbroken).arg0));

    // The hound kills the weakest creature with its knife and gains its family's kill heal.
    const auto closed = hound.seat.link->Next<RoomClosedRes>();
    ASSERT_TRUE(closed);
    std::optional<ClosedBot> prey;
    for (const ClosedBot& fighter : closed->bots) {
        if (fighter.charId < 1000) continue;
        if (!prey || tables.Data().GetBossById(fighter.charId).hpMax < tables.Data().GetBossById(prey->charId).hpMax)
            prey = fighter;
    }
    ASSERT_TRUE(prey);
    std::optional<int> left;
    const float knifeDelay = tables.Data().GetWeaponById(kKnife).fireDelay;
    for (int stab = 0; stab < 10 && left.value_or(1) > 0; ++stab) {
        std::this_thread::sleep_until(hound.lastShot + std::chrono::duration<float>(knifeDelay) + 50ms);
        Move(hound.seat, prey->x, prey->z - 1);
        hound.seat.link->Send(FireReq{hound.seat.id, 0, 1, {prey->netId}});
        hound.lastShot = SteadyClock::now();
        const auto stabbed = hound.seat.link->Next<FireRes>([&](const auto& s) { return s.shooter == hound.seat.id; });
        ASSERT_TRUE(stabbed);
        ASSERT_EQ(stabbed->targets.size(), 1u);
        left = stabbed->targets[0].hp;
    }
    ASSERT_EQ(left, 0);
    const auto healed = hound.seat.link->Next<SyncHpRes>();
    ASSERT_TRUE(healed);
    EXPECT_EQ(healed->hp, std::min(hound.hp + SkillOf(hound).home7_killHp, kFullHp));

    // Out of combat for its five seconds, the menders gain their power every second.
    const auto mended = mender.seat.link->Next<SyncHpRes>({}, 10s);
    ASSERT_TRUE(mended);
    EXPECT_EQ(mended->hp, mender.hp + static_cast<int>(SkillOf(mender).power));
    EXPECT_GE(SteadyClock::now() - menderHit, 5500ms);
}

TEST_F(FamilySkillTest, ABlastCarriesTheThrowersSkill) {
    struct Case {
        int family;
        bool armoured;
    };
    struct Outcome {
        int armour = 0;  // what the victim wore
        HitRecord hit;
    };
    // The same throw, once by a thrower without a skill and once with it: the room's seeded draws are the same.
    const auto throwOnce = [&](const std::vector<int>& owned, int plays, bool armoured) -> std::optional<Outcome> {
        Player thrower{"thrower", owned, plays, 0, 0};
        Player victim{"victim", {}, 3, 0, 8};
        Enter({&thrower, &victim});
        Outcome outcome;
        if (armoured) {
            const auto armour = FindItem(victim.seat, kArmour);
            const auto worn = armour ? PickUp(victim.seat, *armour) : std::nullopt;
            if (!worn) return std::nullopt;
            outcome.armour = worn->count;
            Move(victim.seat, victim.x, victim.z);
        }
        const auto drink = Drink(thrower);
        if (!drink || !Pick(thrower, drink->sceneIds[kDrinkGrenade])) return std::nullopt;
        thrower.seat.link->Send(ThrowGrenadeReq{thrower.seat.id, kGrenade, 1, 0, 0, victim.x, victim.z});
        if (!victim.seat.link->Next<ThrowGrenadeRes>()) return std::nullopt;
        thrower.seat.link->Send(
            GrenadeExplosionReq{thrower.seat.id, kGrenade, 1, victim.x, victim.z, {victim.seat.id}});
        const auto burst = victim.seat.link->Next<GrenadeExplosionRes>();
        if (!burst || burst->targets.size() != 1) return std::nullopt;
        outcome.hit = burst->targets[0];
        return outcome;
    };
    for (const Case& c : {Case{5, false}, Case{1, true}}) {
        SCOPED_TRACE(c.family);
        const int plays = Family(c.family)[0];
        const auto plain = throwOnce({}, plays, c.armoured);
        ASSERT_TRUE(plain);
        const auto skilled = throwOnce(Family(c.family), plays, c.armoured);
        ASSERT_TRUE(skilled);
        ASSERT_EQ(skilled->armour, plain->armour);
        const int armour = plain->armour;
        // The draw, which no skill changed in the plain throw.
        const int rolled = (kFullHp - plain->hit.hp) + (armour - plain->hit.armor);
        const Player thrower{"thrower", Family(c.family), plays};
        const FamilySkill skill = SkillOf(thrower);
        const Vector2Int expected =
            skill.AfterHit(skill.ThrowableDamage(static_cast<float>(rolled), 1), kFullHp, armour);
        EXPECT_EQ(skilled->hit.hp, expected.x);
        EXPECT_EQ(skilled->hit.armor, expected.y);
        EXPECT_NE(skilled->hit, plain->hit);
    }
}

TEST_F(FamilySkillTest, AGunFiresItsMagazineThenWaitsItsReloadWhichQuickHandsShorten) {
    Player quick{"quick", Family(8), 40};
    Player plain{"plain", {3}, 3};
    Enter({&quick, &plain});
    quick.seat.link->Send(DataRequestReq{});
    const auto items = quick.seat.link->Next<DataRequestRes>();
    ASSERT_TRUE(items);
    std::vector<ItemRecord> guns, rounds;
    for (const ItemRecord& item : items->items) {
        if (item.itemId == kSubgun) guns.push_back(item);
        if (item.itemId == kSubgunRounds && item.count > 40) rounds.push_back(item);
    }
    ASSERT_GE(guns.size(), 2u);
    ASSERT_GE(rounds.size(), 2u);
    const std::array<Player*, 2> both{&quick, &plain};
    for (size_t k = 0; k < both.size(); ++k) {
        ASSERT_TRUE(PickUp(both[k]->seat, guns[k], kGunSlot));
        ASSERT_TRUE(PickUp(both[k]->seat, rounds[k]));
        ASSERT_TRUE(InHand(*both[k], kGunSlot));
    }
    const auto shot = [](Player& player, std::chrono::milliseconds wait) {
        player.seat.link->Send(FireReq{player.seat.id, 0, 1, {}});
        return player.seat.link->Next<FireRes>([&](const auto& s) { return s.shooter == player.seat.id; }, wait)
            .has_value();
    };
    const TAVO_Data::WeaponInfo subgun = tables.Data().GetWeaponById(kSubgun);
    const auto reload = std::chrono::duration<float>(subgun.bulletLoadDelay);
    const auto quickReload = reload * SkillOf(quick).home8_reload;
    ASSERT_LT(quickReload, reload - 300ms);

    // A gun comes unloaded.
    const auto picked = SteadyClock::now();
    EXPECT_FALSE(shot(quick, 200ms));
    std::this_thread::sleep_until(picked + reload + 100ms);
    // A full magazine at its rate, each shot after the last one's answer as a client sends it.
    for (int k = 0; k < subgun.bulletMax; ++k) {
        SCOPED_TRACE(k);
        for (Player* player : both) ASSERT_TRUE(shot(*player, 2s));
        std::this_thread::sleep_for(std::chrono::duration<float>(subgun.fireDelay) + 10ms);
    }
    const auto emptied = SteadyClock::now();
    for (Player* player : both) EXPECT_FALSE(shot(*player, 200ms)) << player->name;
    std::this_thread::sleep_until(emptied + quickReload + 100ms);
    EXPECT_TRUE(shot(quick, 2s));
    EXPECT_FALSE(shot(plain, 200ms));
    std::this_thread::sleep_until(emptied + reload + 100ms);
    EXPECT_TRUE(shot(plain, 2s));
}

TEST_F(FamilySkillTest, AClientThatWaitsForEachAnswerIsNeverRefusedOnASlowUnevenRoad) {
    auto options = ShortRooms();
    options.roomSize = 2;
    StartServer(options);
    const SlowRoad road(server->Ports().battle, 150ms, 60ms);
    Seat slow = Join("slow", 3, {}, -1, -1, road.Port());
    Seat near = Join("near");
    StartBattle({&slow, &near});
    const auto pistol = FindItem(slow, kPistol);
    const auto rounds = FindItem(slow, kPistolRounds);
    ASSERT_TRUE(pistol && rounds);
    ASSERT_TRUE(PickUp(slow, *pistol, kGunSlot));
    ASSERT_TRUE(PickUp(slow, *rounds));
    slow.link->Send(SwitchWeaponReq{slow.id, kGunSlot});
    ASSERT_TRUE(slow.link->Next<SwitchWeaponRes>());

    // As the game does it: the gun loads once it is in hand, each shot waits for the last one's answer and the
    // gun's delay, and an empty magazine loads again.
    const TAVO_Data::WeaponInfo gun = tables.Data().GetWeaponById(kPistol);
    const auto reload = std::chrono::duration<float>(gun.bulletLoadDelay);
    const auto delay = std::chrono::duration<float>(gun.fireDelay);
    std::this_thread::sleep_for(reload);
    const int shots = gun.bulletMax + 2;
    for (int k = 0; k < shots; ++k) {
        SCOPED_TRACE(k);
        slow.link->Send(FireReq{slow.id, 0, 1, {}});
        ASSERT_TRUE(slow.link->Next<FireRes>({}, 3s));
        std::this_thread::sleep_for(k + 1 == gun.bulletMax ? reload : delay);
    }
}

}  // namespace
