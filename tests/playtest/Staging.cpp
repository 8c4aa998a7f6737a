#include "playtest/Staging.h"

#include "Data/Match/Data_Game.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Screen.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"
#include "Level/Scenery/G_buildingCtrl.h"
#include "playtest/Playtest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

constexpr float kFrame = Playtest::kFrameSeconds;
constexpr float kBuildSeconds = 20;
constexpr float kLandSeconds = 30;
constexpr float kSettleSeconds = 0.5f;  // a roof's fade, a camera's catch-up

// Millbrook's main street, by the clock tower, with houses on both sides; the Great Wood; the Stone Circle.
constexpr Vector3 kStreet{-7, 0, 36};
constexpr Vector3 kForest{-128, 0, 88};
constexpr Vector3 kTownCentre{-20, 0, 30};
constexpr Vector3 kStoneCircle{-30, 0, 215};
// The owner looks at a boss from this far, in plain sight of it; best from its left and a little nearer the camera
// (a boss stands tall on the screen), else from any side. And at the fog's edge from this far inside the circle.
constexpr float kBossDistance = 6.5f;
constexpr float kBestBossSide = 250;  // degrees of yaw from the boss to the owner
constexpr int kBossSides = 16;
constexpr float kSightMargin = 1.2f;
constexpr float kClearAround = 4.5f;
constexpr float kInsideFog = 3;
constexpr float kFogCloseSeconds = 0.2f;
constexpr float kGroundReach = 30;

// Guns handed to staged bots in turn: pistol, rifle, submachine gun, shotgun, rocket launcher. A kind's first weapon
// and its rounds have the ids 1000 and 2000 plus the kind.
constexpr int kGunKinds = 5;
constexpr int kFirstWeapon = 1000;
constexpr int kFirstRounds = 2000;
constexpr int kRoundsGiven = 120;
constexpr int kGunSlot = 1;
// Staged bots stand on two rings round their centre, every second one on the inner one, each ring wider than deep.
constexpr float kInnerRing = 0.6f;
constexpr float kRingWidth = 1.6f;

// A hiding place: within the owner's view, this near or far, behind a wall that blocks sight (layers 9 and 10) on
// three rays a little apart, so that no part of the fighter peeks round it.
constexpr float kHideNearest = 4;
constexpr float kHideFarthest = 16;
constexpr float kViewHalfWidth = 18;
constexpr float kViewBehind = 9;  // towards the camera; the far side of the view is under the interface's top bar
constexpr float kViewAhead = 9;
constexpr float kGridStep = 0.5f;
constexpr float kEyeHeight = 1;
constexpr float kPeek = 0.45f;
constexpr LayerMask kSightBlockers = LayerBit(9) | LayerBit(10);

Vector3 OnGround(Vector3 at) {
    if (const auto near = NavMesh::Sample(at, kGroundReach)) return near->position;
    return at;
}

/// What stands first between two points at eye height, if anything blocks sight there.
std::optional<PhysicsHit> SightBlocker(Vector3 from, Vector3 to) {
    const Vector3 d = Flat(to - from);
    const Vector3 eye{0, kEyeHeight, 0};
    return Physics::Raycast(Ray{from + eye, d}, Length(d), kSightBlockers);
}

/// Whether `hit` is a wall of a house, which hides a fighter better than a crate or a tree: its object stands beside
/// the house's building part.
bool IsHouseWall(const PhysicsHit& hit) {
    const Ref<Object> house = hit.object ? hit.object->Parent() : Ref<Object>();
    if (!house) return false;
    return std::any_of(house->Children().begin(), house->Children().end(),
                       [](const auto& part) { return part->template GetComponent<G_buildingCtrl>(); });
}

}  // namespace

Staging::Staging(Playtest& game) : game_(game) {}

void Staging::SetQuality(TAVO_Data::Data_Option::Quality quality) {
    TAVO_Data::Data_Option::Instance().ChanceIntOne(TAVO_Data::Data_Option::TypeInt::QUALITY,
                                                    static_cast<int>(quality));
}

void Staging::ApplyQuality(TAVO_Data::Data_Option::Quality quality) {
    SetQuality(quality);
    if (const Ref<G_CameraRenderCtrl> render = Scene::FindComponent<G_CameraRenderCtrl>()) {
        const Vector2 window(Screen::WindowSize());
        render->SetRenderQuality(window.x / window.y);
    }
}

void Staging::SetMatchSize(int fighters) {
    TAVO_Data::Data_Game& match = TAVO_Data::Data_Game::Instance();
    match.PlayerMax = fighters;
    match.PlayerNum = fighters;
}

G_LevelMgr& Staging::Level() const {
    const Ref<G_LevelMgr> level = Scene::FindComponent<G_LevelMgr>();
    if (!level) throw std::logic_error("the scene has no level manager to stage");
    return *level;
}

G_CharacterState& Staging::Owner() const {
    return *Level().MainPlayerState;
}

void Staging::Step(int frames) {
    game_.Step(frames);
}

bool Staging::StepUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
        if (done()) return true;
        Step();
    }
    return done();
}

void Staging::StepFighting(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
        Fight();
        Step();
    }
}

// The owner's road from the plane to the ground

bool Staging::InPlane() {
    return StepUntil(
        [] {
            const Ref<G_LevelMgr> level = Scene::FindComponent<G_LevelMgr>();
            return level && level->MainPlayerState && level->MainPlayerState->GetState() == CharState::plane &&
                   level->MainPlayerState->IsInit;
        },
        kBuildSeconds);
}

bool Staging::Descending(Vector3 over, float height) {
    G_CharacterState& owner = Owner();
    owner.State_ToJump();
    if (!StepUntil([&] { return owner.GetState() == CharState::jump; }, kSettleSeconds * 4)) return false;
    // The descent keeps the fighter's ground position: moved over the place, it comes down there.
    owner.Owner().SetPosition({over.x, owner.Owner().Position().y, over.z});
    return StepUntil([&] { return owner.GetState() != CharState::jump || owner.Owner().Position().y <= height; },
                     kLandSeconds) &&
           owner.GetState() == CharState::jump;
}

bool Staging::Landed(Vector3 at) {
    G_CharacterState& owner = Owner();
    if (owner.GetState() == CharState::plane) {
        owner.State_ToJump();
        if (!StepUntil([&] { return owner.GetState() == CharState::jump; }, kSettleSeconds * 4)) return false;
    }
    if (owner.GetState() == CharState::jump) {
        owner.Owner().SetPosition({at.x, owner.Owner().Position().y, at.z});
        owner.State_ToJumpQuick();
    }
    if (!StepUntil([&] { return owner.GetState() == CharState::battle; }, kLandSeconds)) return false;
    PutAt(owner, at);
    StepFighting(kSettleSeconds);
    return true;
}

bool Staging::Landed(Place place) {
    return Landed(PointOf(place));
}

void Staging::PutAt(G_CharacterState& fighter, Vector3 at) {
    Level().Obj_SetPos(fighter, at);
}

// Places

std::string_view Staging::NameOf(Place place) {
    switch (place) {
        case Place::street:
            return "street";
        case Place::indoors:
            return "indoors";
        case Place::forest:
            return "forest";
        case Place::fogEdge:
            return "fog-edge";
        case Place::bossLair:
            return "boss";
    }
    return "";
}

Vector3 Staging::PointOf(Place place) {
    switch (place) {
        case Place::street:
            return OnGround(kStreet);
        case Place::indoors:
            if (const auto floor = IndoorFloor()) return *floor;
            throw std::logic_error("Millbrook has no house with a floor to stand on");
        case Place::forest:
            return OnGround(kForest);
        case Place::fogEdge:
            CloseFog(kTownCentre, kFogEdgeRadius);
            return OnGround(kTownCentre + Vector3(kFogEdgeRadius - kInsideFog, 0, 0));
        case Place::bossLair: {
            const Ref<G_CharacterState> boss = NearestBoss();
            return InSightOf(boss ? boss->Owner().Position() : kStoneCircle);
        }
    }
    return kTownCentre;
}

Vector3 Staging::InSightOf(Vector3 target) {
    // Round the target from the best side, both ways in turn, to the first ground with a free line of sight.
    const NavAreaMask outdoors = NavMesh::AreaMask("Walkable");
    for (int k = 0; k < kBossSides; ++k) {
        const float turn = 360.0f / kBossSides * static_cast<float>((k + 1) / 2) * (k % 2 == 0 ? 1.0f : -1.0f);
        const float yaw = (kBestBossSide + turn) * kDegToRad;
        const Vector3 at = target + Vector3(std::sin(yaw), 0, std::cos(yaw)) * kBossDistance;
        const std::optional<NavHit> ground = NavMesh::Sample(at, 1, outdoors);
        if (!ground) continue;
        // Clear of blockers round the owner, whose sight shadows spread widest, and round the line to the target.
        const Vector3 from = ground->position;
        const Vector3 side = Normalized(glm::cross(target - from, kUp)) * kSightMargin;
        if (!Physics::OverlapSphere(from, kClearAround, kSightBlockers).empty()) continue;
        if (SightBlocker(from, target) || SightBlocker(from, target + side) || SightBlocker(from, target - side))
            continue;
        return from;
    }
    return OnGround(target - Vector3(0, 0, kBossDistance));
}

std::optional<Vector3> Staging::IndoorFloor() const {
    const NavAreaMask indoors = NavMesh::AreaMask("InDoorF1");
    std::optional<Vector3> best;
    float bestDistance = 0;
    for (const auto& root : Scene::Roots()) {
        for (const Ref<G_buildingCtrl>& building : root->GetComponentsInTree<G_buildingCtrl>()) {
            const Vector3 centre =
                building->CenterTran ? building->CenterTran->Position() : building->Owner().Position();
            const float d = Length(Flat(centre - kStreet));
            if (best && d >= bestDistance) continue;
            const std::optional<NavHit> floor = NavMesh::Sample(centre, 1.5f, indoors);
            if (!floor) continue;
            best = floor->position;
            bestDistance = d;
        }
    }
    return best;
}

void Staging::CloseFog(Vector3 centre, float radius) {
    const Ref<G_PoisonFogCtrl> fog = Level().RelatePoisionFogCtrl;
    if (!fog) throw std::logic_error("the scene has no fog to close in");
    fog->isWaitFog = false;
    fog->SetShrink(centre, radius, kFogCloseSeconds);
    StepUntil([&] { return !fog->bInShrink; }, kSettleSeconds * 2);
}

Ref<G_CharacterState> Staging::NearestBoss() const {
    const Vector3 here = Owner().Owner().Position();
    Ref<G_CharacterState> nearest;
    for (const Ref<G_CharacterState>& boss : Level().list_boss) {
        if (!boss || boss->CharId >= G_CharacterState::kBossCharId + 3) continue;  // the lairs' bosses come first
        if (!nearest ||
            Length(Flat(boss->Owner().Position() - here)) < Length(Flat(nearest->Owner().Position() - here))) {
            nearest = boss;
        }
    }
    return nearest;
}

// Bots

std::vector<Ref<G_CharacterState>> Staging::BotsAround(Vector3 centre, int count, float radius) {
    // Bots still in the plane, or in their descent, or down already: none staged before.
    std::vector<Ref<G_CharacterState>> bots;
    for (const Ref<G_CharacterState>& bot : Level().AIPlayers) {
        if (static_cast<int>(bots.size()) == count) break;
        if (!bot || !bot->IsInit || std::find(fighters_.begin(), fighters_.end(), bot) != fighters_.end()) continue;
        const CharState state = bot->GetState();
        if (state != CharState::plane && state != CharState::jump && state != CharState::battle) continue;
        bot->State_ToJump();
        bots.push_back(bot);
    }
    const auto all = [&](CharState state) {
        return [&bots, state] {
            return std::all_of(bots.begin(), bots.end(), [state](auto& b) { return b->GetState() >= state; });
        };
    };
    StepUntil(all(CharState::jump), kSettleSeconds * 4);
    for (const Ref<G_CharacterState>& bot : bots) bot->State_ToJumpQuick();
    StepUntil(all(CharState::battle), kLandSeconds);
    const float turn = 2 * kPi / static_cast<float>(std::max<size_t>(1, bots.size()));
    for (size_t i = 0; i < bots.size(); ++i) {
        G_CharacterState& bot = *bots[i];
        const float a = turn * static_cast<float>(i);
        const float r = radius * (i % 2 == 0 ? 1.0f : kInnerRing);
        StandStill(bot);
        // On an ellipse as wide as the screen is.
        PutAt(bot, centre + Vector3(std::sin(a) * r * kRingWidth, 0, std::cos(a) * r));
        Arm(bot, static_cast<int>(i) % kGunKinds);
        fighters_.push_back(bots[i]);
    }
    return bots;
}

void Staging::Arm(G_CharacterState& fighter, int weaponType) {
    G_LevelItem& items = *fighter.mLvMgr->Item();
    const Ref<G_Item_Weapon> gun =
        items.CreateLevelItem(TAVO_Data::ItemType::weapon, -1, kFirstWeapon + weaponType, 1).As<G_Item_Weapon>();
    fighter.mPack->Pick_Weapon(gun, kGunSlot);
    fighter.mPack->Pick_Bullet(
        items.CreateLevelItem(TAVO_Data::ItemType::bullet, -1, kFirstRounds + weaponType, kRoundsGiven)
            .As<G_Item_Bullet>());
    fighter.mPack->SetWeaponActive(kGunSlot);
}

void Staging::StandStill(G_CharacterState& fighter) {
    if (fighter.mAICtrl) fighter.mAICtrl->SetEnabled(false);
    if (const Ref<NavAgent> agent = fighter.CurrentNavAgent) agent->Stop();
}

bool Staging::HideBehindWall(G_CharacterState& fighter) {
    const Vector3 owner = Owner().Owner().Position();
    const NavAreaMask outdoors = NavMesh::AreaMask("Walkable");
    // The nearest place behind a house's wall, else the nearest behind anything that blocks sight.
    std::optional<Vector3> best;
    bool bestBehindHouse = false;
    for (float z = -kViewBehind; z <= kViewAhead; z += kGridStep) {
        for (float x = -kViewHalfWidth; x <= kViewHalfWidth; x += kGridStep) {
            const float d = Length(Vector2(x, z));
            if (d < kHideNearest || d > kHideFarthest) continue;
            const std::optional<NavHit> ground = NavMesh::Sample(owner + Vector3(x, 0, z), 0.1f, outdoors);
            if (!ground) continue;
            const Vector3 at = ground->position;
            const Vector3 side = Normalized(Vector3(-z, 0, x)) * kPeek;
            const std::optional<PhysicsHit> blocker = SightBlocker(owner, at);
            if (!blocker || !SightBlocker(owner, at + side) || !SightBlocker(owner, at - side)) continue;
            const bool behindHouse = IsHouseWall(*blocker);
            const bool nearer = best && Length(Flat(at - owner)) < Length(Flat(*best - owner));
            if (!best || (behindHouse && !bestBehindHouse) || (behindHouse == bestBehindHouse && nearer)) {
                best = at;
                bestBehindHouse = behindHouse;
            }
        }
    }
    if (!best) return false;
    StandStill(fighter);
    PutAt(fighter, *best);
    hidden_ = fighter;
    fighters_.erase(std::remove(fighters_.begin(), fighters_.end(), hidden_), fighters_.end());
    return true;
}

// The fight

void Staging::Fight() {
    std::vector<Ref<G_CharacterState>> standing;
    for (const Ref<G_CharacterState>& fighter : fighters_) {
        if (fighter && fighter->GetState() == CharState::battle) standing.push_back(fighter);
    }
    for (size_t i = 0; i < standing.size() && standing.size() > 1; ++i) {
        G_CharacterState& shooter = *standing[i];
        const G_CharacterState& target = *standing[(i + 1) % standing.size()];
        shooter.CurrentAim = Normalized(Flat(target.Owner().Position() - shooter.Owner().Position()));
        if (shooter.CheakCanFire()) shooter.FireOnce();
    }
    for (G_CharacterState* fighter : {&Owner()}) {
        if (fighter->HP < fighter->GetHPMax() / 2) fighter->SetHP(fighter->GetHPMax());
    }
    for (const Ref<G_CharacterState>& fighter : standing) {
        if (fighter->HP < fighter->GetHPMax() / 2) fighter->SetHP(fighter->GetHPMax());
    }
}
