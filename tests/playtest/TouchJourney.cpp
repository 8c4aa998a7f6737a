/*
 * Plays the owner's fighter through finger events at points found on the HUD, and reads the game's
 * state to choose them. A walk asks each step for a flat direction, pushes the move stick that way
 * and goes on until the target is near or the time is up. A stick's held flag and landing point
 * live between calls, so the first push puts the finger down and later ones only move it. The way
 * round obstacles is kept too and used up corner by corner.
 */
#include "playtest/TouchJourney.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"

#include <fmt/format.h>

#include <cstdlib>
#include <limits>

namespace {

constexpr float kStickReach = 100;   // pixels from where a finger lands to a full push
constexpr float kWaySeconds = 1;     // the way round what stands between is looked up again this often
constexpr float kScreenMargin = 40;  // pixels: a fighter at the very edge is not yet seen

}  // namespace

// The age starts at its limit, so the first WayTo looks a way up at once, whatever wayTarget_
// holds.
TouchJourney::TouchJourney(float cornerReach) : cornerReach_(cornerReach), wayAge_(kWaySeconds) {}

G_LevelMgr& TouchJourney::Level() const {
    return *Scene::FindComponent<G_LevelMgr>();
}

G_CharacterState& TouchJourney::Owner() const {
    return *Level().MainPlayerState;
}

Vector3 TouchJourney::OwnerPos() const {
    return Owner().Owner().Position();
}

G_CharacterPack& TouchJourney::Pack() const {
    return *Owner().mPack;
}

float TouchJourney::Reach() const {
    const Ref<G_Item_Weapon> weapon = Pack().GetWeaponActive();
    return weapon ? weapon->weapon.range : 0;
}

std::string TouchJourney::Where(Vector3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

void TouchJourney::Shot(const std::string& name) {
    if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
}

void TouchJourney::PushStick(int finger, std::string_view stick, bool& held, Vector2& pressedAt,
                             Vector2 worldDirection) {
    if (!held) {
        const std::optional<Vector2> centre = FindControl(stick);
        if (!centre) return;
        pressedAt = *centre;
        game->Finger(finger, Playtest::Touch::down, pressedAt);
        // Gives the press a frame of its own before the finger moves.
        Step();
        held = true;
    }
    // Normalized, so the length of the direction doesn't matter: (0, 5) puts the finger 100 pixels
    // above its landing point. Screen y grows downwards, hence the minus below.
    const Vector2 d = Normalized(worldDirection) * kStickReach;
    game->Finger(finger, Playtest::Touch::move, {pressedAt.x + d.x, pressedAt.y - d.y});
}

void TouchJourney::ReleaseStick(int finger, bool& held, Vector2 pressedAt) {
    if (!held) return;
    game->Finger(finger, Playtest::Touch::up, pressedAt);
    held = false;
}

void TouchJourney::PushMoveStick(Vector2 worldDirection) {
    PushStick(kMoveFinger, "DirMove", moveHeld_, moveAt_, worldDirection);
}

void TouchJourney::ReleaseMoveStick() {
    ReleaseStick(kMoveFinger, moveHeld_, moveAt_);
}

void TouchJourney::PushAimStick(Vector2 worldDirection) {
    PushStick(kAimFinger, "DirAim", aimHeld_, aimAt_, worldDirection);
}

void TouchJourney::ReleaseAimStick() {
    ReleaseStick(kAimFinger, aimHeld_, aimAt_);
}

void TouchJourney::Heal(bool heal) {
    if (heal == healHeld_) return;
    if (heal) {
        const std::optional<Vector2> button = FindControl("Blood");
        // healHeld_ stays false here, so the next call tries again.
        if (!button) return;
        healAt_ = *button;
    }
    game->Finger(kHealFinger, heal ? Playtest::Touch::down : Playtest::Touch::up, healAt_);
    healHeld_ = heal;
}

Vector2 TouchJourney::WayTo(Vector3 target) {
    // Counts one frame per call, so the age is right only when this is asked once a step.
    wayAge_ += kFrameSeconds;
    // wayTarget_ is the target at the last lookup, not at the last call, so a slow drift adds up
    // until it passes the reach.
    if (wayAge_ >= kWaySeconds || Length(Flat(target) - Flat(wayTarget_)) > cornerReach_) {
        way_ = NavMesh::FindPath(OwnerPos(), WayGoal(target));
        wayTarget_ = target;
        wayAge_ = 0;
    }
    const float reach = CornerReach();
    while (!way_.empty() && Length(Flat(way_.front()) - Flat(OwnerPos())) < reach) way_.erase(way_.begin());
    // With no corners left, or no way found, this heads straight for the target; an empty way is
    // also kept until the next lookup.
    return Flat(way_.empty() ? target : way_.front()) - Flat(OwnerPos());
}

bool TouchJourney::WalkTo(Vector3 target, float near, float seconds) {
    const bool reached = StepUntil(
        [&] {
            // Checked before the push, so a walk that starts near enough never touches the stick.
            if (Length(Flat(target) - Flat(OwnerPos())) <= near) return true;
            PushMoveStick(WayTo(target));
            return false;
        },
        seconds);
    // Lifts the finger on a timeout as well, or the fighter would walk on into the caller's next
    // steps.
    ReleaseMoveStick();
    Step();
    return reached;
}

Ref<B_Item> TouchJourney::NearestLying(TAVO_Data::ItemType type,
                                       const std::function<bool(const B_Item&)>& wanted) const {
    Ref<B_Item> nearest;
    float best = std::numeric_limits<float>::max();
    for (const Ref<B_Item>& item : Level().Item()->GetLevelItemLandByType(type)) {
        if (wanted && !wanted(*item)) continue;
        const float d = Length(Flat(item->Owner().Position()) - Flat(OwnerPos()));
        if (d < best) {
            best = d;
            nearest = item;
        }
    }
    return nearest;
}

bool TouchJourney::OnScreen(const G_CharacterState& fighter) const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !fighter.modelShow) return false;
    const Vector3 p = camera->WorldToScreenPoint(fighter.Owner().Position());
    // A point behind the camera can still project inside the screen, so depth is checked too.
    // Walls are not considered.
    return p.z > 0 && p.x > kScreenMargin && p.y > kScreenMargin && p.x < Screen::Width() - kScreenMargin &&
           p.y < Screen::Height() - kScreenMargin;
}
