/*
 * Ties a collider to its body in PhysicsWorld: enabling adds one, disabling or destruction removes
 * it, and a change of pose or shape is passed on through Moved. A null body_ means unregistered,
 * and changes are then ignored.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/PhysicsWorld.h"

Collider::~Collider() {
    if (body_) world_->Remove(body_);
}

Bounds Collider::WorldBounds() const {
    return WorldShape().WorldBounds();
}

void Collider::AppendWorldTriangles(std::vector<Vector3>& triangles) const {
    WorldShape().AppendTriangles(triangles);
}

void Collider::OnCreate() {
    WatchPose();
}

void Collider::OnEnable() {
    WatchPose();
    // Already registered: a second Add would leave the first body without an owner to remove it.
    if (body_) return;
    world_ = &Runtime::Service<PhysicsWorld>();
    body_ = world_->Add(*this);
}

void Collider::OnDisable() {
    if (!body_) return;
    world_->Remove(body_);
    body_ = nullptr;
}

void Collider::ShapeChanged() {
    if (body_) world_->Moved(body_);
}

void Collider::OnPoseChanged() {
    ShapeChanged();
}
