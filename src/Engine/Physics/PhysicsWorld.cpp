#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Core/Object.h"
#include "Engine/Physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace {

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

PhysicsBody& BodyOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return *static_cast<PhysicsBody*>(object->getUserPointer());
}

struct BoxVisitor : btBroadphaseAabbCallback {
    BoxVisitor(LayerMask mask, const PhysicsWorld::Visit& visit) : mask(mask), visit(visit) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsBody& body = BodyOf(proxy);
        if (body.LayerBit() & mask) visit(body);
        return true;
    }

    LayerMask mask;
    const PhysicsWorld::Visit& visit;
};

struct RayVisitor : btBroadphaseRayCallback {
    RayVisitor(Vector3 from, Vector3 to, LayerMask mask, const PhysicsWorld::Visit& visit) : box(mask, visit) {
        // What the tree's ray walk expects, as Bullet's own ray test sets it up.
        const Vector3 direction = Normalized(to - from);
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = glm::dot(direction, to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override { return box.process(proxy); }

    BoxVisitor box;
};

}  // namespace

/// Bullet's world keeps the boxes only: its collision objects all share an empty shape, since the exact tests are
/// made on PhysicsShape, whose points have no tolerance and which knows when a ray starts inside. Nothing collides,
/// so the tree keeps no pairs: by default it would pair every new body with all that overlap it.
struct PhysicsWorld::Bullet {
    Bullet() { broadphase.m_deferedcollide = true; }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btNullPairCache noPairs;
    btDbvtBroadphase broadphase{&noPairs};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btEmptyShape noShape;
};

PhysicsBody::PhysicsBody(Collider& collider, uint64_t order)
    : collider_(collider), order_(order), object_(std::make_unique<btCollisionObject>()) {
    object_->setUserPointer(this);
}

PhysicsBody::~PhysicsBody() = default;

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (const auto& body : bodies_) bullet_->world.removeCollisionObject(body->object_.get());
}

PhysicsBody* PhysicsWorld::Add(Collider& collider) {
    auto& body = bodies_.emplace_back(std::make_unique<PhysicsBody>(collider, nextOrder_++));
    body->index_ = bodies_.size() - 1;
    body->shape_ = collider.WorldShape();
    // Entering the tree where it belongs keeps the tree sound: 2,000 bodies that all came in at one spot and then
    // moved away cost 8 microseconds each.
    btCollisionObject& object = *body->object_;
    object.setCollisionShape(&bullet_->noShape);
    object.getWorldTransform().setOrigin(ToBullet(body->shape_.Centre()));
    bullet_->world.addCollisionObject(&object);
    Update(*body);
    return body.get();
}

void PhysicsWorld::Remove(PhysicsBody* body) {
    if (body->moved_) std::erase(moved_, body);
    bullet_->world.removeCollisionObject(body->object_.get());
    const size_t index = body->index_;
    std::swap(bodies_[index], bodies_.back());
    bodies_[index]->index_ = index;
    bodies_.pop_back();
}

void PhysicsWorld::Moved(PhysicsBody* body) {
    if (body->moved_) return;
    body->moved_ = true;
    moved_.push_back(body);
}

void PhysicsWorld::Update() {
    for (PhysicsBody* body : moved_) Update(*body);
    moved_.clear();
}

void PhysicsWorld::Update(PhysicsBody& body) {
    body.moved_ = false;
    const Collider& collider = *body.collider_;
    body.shape_ = collider.WorldShape();
    const int layer = collider.Owner().Layer();
    body.layerBit_ = layer >= 0 && layer < 32 ? ::LayerBit(layer) : 0;
    const Bounds bounds = body.shape_.WorldBounds();
    bullet_->broadphase.setAabb(body.object_->getBroadphaseHandle(), ToBullet(bounds.min), ToBullet(bounds.max),
                                &bullet_->dispatcher);
}

void PhysicsWorld::VisitAlong(Vector3 from, Vector3 to, LayerMask mask, const Visit& visit) {
    Update();
    RayVisitor visitor(from, to, mask, visit);
    bullet_->broadphase.rayTest(ToBullet(from), ToBullet(to), visitor);
}

void PhysicsWorld::VisitWithin(const Bounds& bounds, LayerMask mask, const Visit& visit) {
    Update();
    BoxVisitor visitor(mask, visit);
    bullet_->broadphase.aabbTest(ToBullet(bounds.min), ToBullet(bounds.max), visitor);
}
