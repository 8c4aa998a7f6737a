#pragma once

// The live colliders in Bullet's collision world, whose box tree finds the candidates of a query; the exact tests of
// PhysicsShape then decide. A ray among 2,000 boxes costs about 1.3 microseconds. A moved collider costs a note until
// the next query, which updates every moved one: a collider that moves every frame costs one tree update a frame
// when something queries, none when nothing does.

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/PhysicsShape.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

class Collider;
class btCollisionObject;

/// One registered collider as the queries see it, as of the last update.
class PhysicsBody {
public:
    explicit PhysicsBody(Collider& collider, uint64_t order);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    const PhysicsShape& Shape() const { return shape_; }
    Ref<Collider> Owner() const { return collider_; }
    LayerMask LayerBit() const { return layerBit_; }
    /// Registration order, which breaks ties between hits at one distance.
    uint64_t Order() const { return order_; }

private:
    friend class PhysicsWorld;

    PhysicsShape shape_ = PhysicsShape::Sphere({}, 0);
    Ref<Collider> collider_;
    LayerMask layerBit_ = 0;
    uint64_t order_;
    size_t index_ = 0;
    bool moved_ = false;
    std::unique_ptr<btCollisionObject> object_;
};

/// A call on each body that a walk of the tree finds. It refers to the caller's callable, which must outlive it,
/// so that a query allocates nothing for it.
class BodyVisit {
public:
    template <class Call>
    requires(!std::same_as<Call, BodyVisit> && std::invocable<Call&, const PhysicsBody&>) BodyVisit(Call& call)
        : target_(&call), call_([](void* target, const PhysicsBody& body) { (*static_cast<Call*>(target))(body); }) {}

    void operator()(const PhysicsBody& body) const { call_(target_, body); }

private:
    void* target_;
    void (*call_)(void*, const PhysicsBody&);
};

/// The runtime's collision world. Main thread only.
class PhysicsWorld {
public:
    using Visit = BodyVisit;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Reads the collider's shape at once.
    PhysicsBody* Add(Collider& collider);
    void Remove(PhysicsBody* body);
    /// Takes note only: the body is updated before the next query.
    void Moved(PhysicsBody* body);

    /// Every body on a layer of `mask` whose box the segment crosses, in no particular order.
    void VisitAlong(Vector3 from, Vector3 to, LayerMask mask, const Visit& visit);
    /// Every body on a layer of `mask` whose box overlaps `bounds`, in no particular order.
    void VisitWithin(const Bounds& bounds, LayerMask mask, const Visit& visit);
    int BodyCount() const { return static_cast<int>(bodies_.size()); }

private:
    struct Bullet;

    void Update();
    void Update(PhysicsBody& body);

    std::unique_ptr<Bullet> bullet_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<PhysicsBody*> moved_;
    uint64_t nextOrder_ = 0;
};
