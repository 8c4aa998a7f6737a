/*
 * Keeps the includes of the concrete collider classes in one place, so that callers need only a
 * forward-declared registry.
 */
#include "Engine/Physics/PhysicsComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/SphereCollider.h"

void AddPhysicsComponents(ComponentRegistry& registry) {
    registry.Add<BoxCollider, SphereCollider, CapsuleCollider>();
}
