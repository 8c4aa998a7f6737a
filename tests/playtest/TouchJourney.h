#pragma once

// A journey through the real game played by fingers on the HUD, as a player's thumbs do it: the move and aim sticks,
// the healing button, walking round what stands in the way, and finding what lies near or shows on the screen. The
// fixture reads the game's state to decide where to go, as a player reads the screen; it touches nothing a finger
// can't.
//
// Costs: a way round obstacles is looked up on the navigation mesh once a second, or when the target moves. Where it
// bites: the owner's fighter must exist (the battle or guide scene has built) before any of these is called.

#include "Data/Tables/DataEnums.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "playtest/GameTest.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class B_Item;
class G_CharacterPack;
class G_CharacterState;
class G_LevelMgr;

class TouchJourney : public GameTest {
protected:
    static constexpr int kMoveFinger = 1;
    static constexpr int kAimFinger = 2;
    static constexpr int kHealFinger = 3;

    /// `cornerReach`: how near a corner of the way counts as passed.
    explicit TouchJourney(float cornerReach);

    G_LevelMgr& Level() const;
    G_CharacterState& Owner() const;
    Vector3 OwnerPos() const;
    G_CharacterPack& Pack() const;
    /// The active weapon's range; 0 with none.
    float Reach() const;

    static Vector2 Flat(Vector3 v) { return {v.x, v.z}; }
    static std::string Where(Vector3 v);
    /// Keeps a picture under the folder that FOGFALL_SHOTS names, for a person to look at.
    void Shot(const std::string& name);

    // The sticks: a finger lands in the stick's area and is pushed the way the fighter should go or aim. A stick's
    // direction is the world's flat direction: right is +x, up is +z.

    /// A hidden stick (the HUD shows none while the fighter is down) takes no finger; a finger held on it lifts where
    /// it was pressed.
    void PushStick(int finger, std::string_view stick, bool& held, Vector2& pressedAt, Vector2 worldDirection);
    void ReleaseStick(int finger, bool& held, Vector2 pressedAt);
    virtual void PushMoveStick(Vector2 worldDirection);
    virtual void ReleaseMoveStick();
    virtual void PushAimStick(Vector2 worldDirection);
    virtual void ReleaseAimStick();
    /// Holds a finger on the HUD's healing button while `heal`, and lifts it otherwise.
    virtual void Heal(bool heal);

    /// The flat direction in which to push the move stick for `target`: along the shortest way round what stands
    /// between, as a player walks round a wall, or straight at it off the mesh.
    Vector2 WayTo(Vector3 target);
    /// Walks with the move stick until the fighter is within `near` of `target` (flat), or `seconds` pass.
    bool WalkTo(Vector3 target, float near, float seconds);

    /// The nearest lying item of that kind that `wanted` accepts (any without it); none when there is none.
    Ref<B_Item> NearestLying(TAVO_Data::ItemType type, const std::function<bool(const B_Item&)>& wanted = {}) const;
    /// Whether the fighter shows well inside the screen, not at its very edge.
    bool OnScreen(const G_CharacterState& fighter) const;

    bool moveHeld_ = false;
    bool aimHeld_ = false;
    bool healHeld_ = false;
    Vector2 moveAt_, aimAt_, healAt_;

private:
    /// Where the way is looked up to, for `target`; a far one may be brought nearer.
    virtual Vector3 WayGoal(Vector3 target) const { return target; }
    virtual float CornerReach() const { return cornerReach_; }

    float cornerReach_;
    std::vector<Vector3> way_;
    Vector3 wayTarget_;
    float wayAge_;
};
