#pragma once

// An agent walks its object over the navigation mesh in the agents phase, as one of the scene's crowd, which steers
// round walls and round other agents. A step of 120 agents costs about 0.6 ms, more in a dense crowd. An agent slows
// down in time to come to rest at its stopping distance, which the crowd alone would overshoot.
//
// Bots set their destination every frame, so only a change of more than kRetargetDistance is passed on to the crowd,
// and a change of less than a unit slides the end of the planned way along the mesh: planning anew is what costs, and
// 120 agents that chase a moving point each frame would cost twice as much. An agent whose object was moved by other
// code since its last step joins the mesh again where the object now is. An agent that is enabled off the mesh, or
// before the scene has one, is put on the nearest point of the mesh within kFindMeshReach as soon as there is one.

#include "Engine/Core/Component.h"
#include "Engine/Navigation/NavMesh.h"

#include <string>
#include <vector>

template <class T>
class Schema;
class NavWorld;

class NavAgent : public Component {
public:
    static constexpr float kRetargetDistance = 0.05f;
    static constexpr float kFindMeshReach = 64;
    /// How far from the mesh a destination or a warp may lie.
    static constexpr float kDestinationReach = 4;
    static constexpr float kWarpReach = 1;

    static void Describe(Schema<NavAgent>& schema);

    /// Walks to the point of the mesh nearest to `point`. False when none lies within kDestinationReach, or the scene
    /// has no mesh; the agent then stands.
    bool SetDestination(Vector3 point);
    /// The point last set, whether or not it can be reached; the object's position before any.
    Vector3 Destination() const { return hasDestination_ ? destination_ : Owner().Position(); }
    bool HasDestination() const { return hasDestination_; }

    /// Puts the agent at once on the mesh at `point`, keeping its destination. False when the mesh is further than
    /// kWarpReach: the object is moved there all the same and finds the mesh again at the next step.
    bool Warp(Vector3 point);

    /// Slows to a halt and stands, keeping its destination, until Resume.
    void Stop();
    void Resume();
    bool IsStopped() const { return stopped_; }

    /// In units per second, as the crowd moved it in the last step; zero while it isn't on the mesh.
    Vector3 Velocity() const { return velocity_; }
    /// The length of the way left to the destination, as far as the crowd has planned it; 0 without a destination.
    float RemainingDistance() const;
    /// Whether the agent stands on the mesh, as one of the crowd.
    bool IsOnMesh() const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    /// Degrees per second at which it turns its object to face where it goes.
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    /// It halts when it is this close to its destination.
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
    /// Whether it turns its object to face where it goes.
    bool TurnsBody() const { return turnsBody_; }
    void SetTurnsBody(bool turns) { turnsBody_ = turns; }

private:
    friend class NavWorld;

    void OnEnable() override;
    void OnDisable() override;

    void BeforeCrowdStep(NavWorld& world);
    void AfterCrowdStep(NavWorld& world, float seconds);
    bool InCrowd(const NavWorld& world) const;
    void Join(NavWorld& world);
    void Leave(NavWorld& world);
    bool PassDestination(NavWorld& world);
    bool SlideTarget(NavWorld& world, const float* position);
    void PassParameters(NavWorld& world);
    float ApproachSpeed() const;
    void Turn(float seconds);
    void UpdateRemaining(NavWorld& world);
    NavAreaMask Areas(const NavWorld& world) const;

    // Scene data
    float speed_ = 3.5f;
    float angularSpeed_ = 720;
    float acceleration_ = 8;
    float stoppingDistance_ = 0;
    /// 0 takes the size that the mesh was baked for.
    float radius_ = 0;
    float height_ = 0;
    bool turnsBody_ = true;
    /// Names of the areas it may walk; all when empty.
    std::vector<std::string> areas_;

    // What the crowd knows of it
    int crowdIndex_ = -1;
    int crowdGeneration_ = 0;
    Vector3 placedAt_;
    Vector3 passedDestination_;
    bool destinationPassed_ = false;
    bool destinationFound_ = false;
    bool parametersChanged_ = false;
    float passedSpeed_ = 0;

    Vector3 destination_;
    /// The destination's nearest point on the mesh.
    Vector3 target_;
    bool hasDestination_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    Vector3 velocity_;
    float remaining_ = 0;
};
