#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Navigation/NavBakeOptions.h"

/// Opts a scene in to a baked navigation mesh and holds how it is baked. The build bakes every scene whose own file
/// names this class (one that only a template brings in is not seen); the mesh is read back when the scene opens.
/// Changing the fields at run time changes nothing: bake again.
class NavMeshSettings : public Component, public NavBakeOptions {
public:
    static void Describe(Schema<NavMeshSettings>& schema);
};
