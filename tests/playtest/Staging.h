#pragma once

// Puts the real game into a chosen moment of the battle, for pictures and benchmarks: the owner in the plane, in its
// descent at a given height, or landed at a named place of the island; bots brought down round it, armed and
// fighting; one fighter standing behind a wall, out of the owner's sight; the fog closed in; a lair's boss in view;
// the render quality. It reaches into the game as no player can, so only tests and benchmarks use it.
//
// Costs: bringing the owner down takes about two seconds of game time, bots land with it. A fight step is a few
// calls per fighter. The searches for a floor, a hiding place or a fog edge walk a grid of navigation samples once.
//
// Where it bites: the quality and the match's size are read when the battle scene builds, so they are set before
// (right after the game starts). Staged fighters do not think for themselves: their brains are off, and Fight aims
// and fires for them each frame, so a picture shows the same fight on every run of one seed.

#include "Data/Options/Data_Option.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class G_CharacterState;
class G_LevelMgr;
class Playtest;

class Staging {
public:
    /// The places of the island that the pictures and the bench are taken at.
    enum class Place { street, indoors, forest, fogEdge, bossLair };
    /// The fog's staged circle at Place::fogEdge: round Millbrook, closed in to this radius.
    static constexpr float kFogEdgeRadius = 45;

    explicit Staging(Playtest& game);

    /// The stored render quality, which the battle scene reads when it builds.
    static void SetQuality(TAVO_Data::Data_Option::Quality quality);
    /// The stored render quality, and the scene's render control set up for it again, as its low-frame-rate
    /// fallback does: a running battle at another quality.
    static void ApplyQuality(TAVO_Data::Data_Option::Quality quality);
    /// The match's size (the owner and its bots), which the battle scene reads when it builds.
    static void SetMatchSize(int fighters);

    /// Steps until the battle scene has built and the owner sits in the plane; false when that takes too long.
    bool InPlane();
    /// Jumps over `over` and steps until the owner has come down to `height`; false when it lands first.
    bool Descending(Vector3 over, float height);
    /// Jumps, falls fast and lands; then the owner stands at `at`, or the nearest ground to it.
    bool Landed(Vector3 at);
    bool Landed(Place place);

    /// Where a place is, on the ground: the fog's edge closes the fog in first, a lair is its boss's.
    Vector3 PointOf(Place place);
    static std::string_view NameOf(Place place);

    /// Brings `count` bots down round `centre`, within `radius` of it, each armed with a gun (the kinds in turn), and
    /// leaves their thinking to Fight. Fewer when the match holds fewer bots in the plane.
    std::vector<Ref<G_CharacterState>> BotsAround(Vector3 centre, int count, float radius);
    /// Moves `fighter` to a point in the owner's view where a wall stands between the two, and keeps it standing
    /// there; false when no such point lies near.
    bool HideBehindWall(G_CharacterState& fighter);
    /// The boss of the lair nearest to the owner; none in a scene without bosses.
    Ref<G_CharacterState> NearestBoss() const;

    /// Each staged bot faces the next one and fires when its gun can; every fighter is healed when half down, so a
    /// fight goes on for as long as the caller steps it.
    void Fight();
    /// Steps `seconds` of game time, fighting all the while.
    void StepFighting(float seconds);

    G_LevelMgr& Level() const;
    G_CharacterState& Owner() const;

private:
    void Step(int frames = 1);
    bool StepUntil(const std::function<bool()>& done, float seconds);
    static void Arm(G_CharacterState& fighter, int weaponType);
    static void StandStill(G_CharacterState& fighter);
    void PutAt(G_CharacterState& fighter, Vector3 at);
    void CloseFog(Vector3 centre, float radius);
    std::optional<Vector3> IndoorFloor() const;
    /// Ground a few units from `target` with a free line of sight to it.
    static Vector3 InSightOf(Vector3 target);

    Playtest& game_;
    std::vector<Ref<G_CharacterState>> fighters_;  // staged bots, in the order in which they face each other
    Ref<G_CharacterState> hidden_;
};
