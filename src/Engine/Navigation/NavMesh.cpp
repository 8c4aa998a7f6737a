/*
 * Forwards every query to the NavWorld service. Current() compares the loaded scene with the open
 * one before each call, so the first query after a change loads the mesh.
 */
#include "Engine/Navigation/NavMesh.h"

#include "Engine/Navigation/NavWorld.h"

bool NavMesh::IsLoaded() {
    return NavWorld::Current().HasMesh();
}

std::optional<NavHit> NavMesh::Sample(Vector3 point, float radius, NavAreaMask areaMask) {
    return NavWorld::Current().Sample(point, radius, areaMask);
}

NavAreaMask NavMesh::AreaMask(std::string_view name) {
    return NavWorld::Current().AreaMask(name);
}

std::vector<Vector3> NavMesh::FindPath(Vector3 from, Vector3 to, NavAreaMask areaMask) {
    return NavWorld::Current().FindPath(from, to, areaMask);
}
