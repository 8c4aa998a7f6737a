#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Core/Object.h"
#include "Engine/Physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace {

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

/// Hands each leaf's body on when it lies on a layer of the mask.
struct LeafVisitor : btDbvt::ICollide {
    LeafVisitor(LayerMask mask, const PhysicsWorld::Visit& visit) : mask(mask), visit(visit) {}

    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto& body = *static_cast<const PhysicsBody*>(object->getUserPointer());
        if (body.LayerBit() & mask) visit(body);
    }

    LayerMask mask;
    const PhysicsWorld::Visit& visit;
};

}  // namespace

/// Bullet's world keeps the boxes only: its collision objects all share an empty shape, since the exact tests are
/// made on PhysicsShape, whose points have no tolerance and which knows when a ray starts inside. Nothing collides,
/// so the tree keeps no pairs: by default it would pair every new body with all that overlap it.
///
/// Queries walk the broadphase's two trees (moving and resting bodies) themselves, with one stack that they keep.
struct PhysicsWorld::Bullet {
    Bullet() { broadphase.m_deferedcollide = true; }

    template <class Walk>
    void EachTree(Walk walk) {
        for (btDbvt& tree : broadphase.m_sets) {
            if (tree.m_root) walk(tree);
        }
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btNullPairCache noPairs;
    btDbvtBroadphase broadphase{&noPairs};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btEmptyShape noShape;
    btNodeStack stack;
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
    LeafVisitor visitor(mask, visit);
    // What the tree's ray walk expects, as Bullet's own ray test sets it up.
    const Vector3 direction = Normalized(to - from);
    btVector3 inverse;
    unsigned signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
        signs[axis] = inverse[axis] < 0;
    }
    const float length = glm::dot(direction, to - from);
    const btVector3 start = ToBullet(from), end = ToBullet(to), noGrowth(0, 0, 0);
    bullet_->EachTree([&](btDbvt& tree) {
        tree.rayTestInternal(tree.m_root, start, end, inverse, signs, length, noGrowth, noGrowth, bullet_->stack,
                             visitor);
    });
}

void PhysicsWorld::VisitWithin(const Bounds& bounds, LayerMask mask, const Visit& visit) {
    Update();
    LeafVisitor visitor(mask, visit);
    const btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(bounds.min), ToBullet(bounds.max));
    bullet_->EachTree([&](btDbvt& tree) { tree.collideTVNoStackAlloc(tree.m_root, volume, bullet_->stack, visitor); });
}
