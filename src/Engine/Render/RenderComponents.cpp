#include "Engine/Render/RenderComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Shape.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"

void AddRenderComponents(ComponentRegistry& registry) {
    registry.Add<Camera, Light, AmbientLight, MeshRenderer, Shape, SpriteRenderer, TextMesh, LineRenderer,
                 ParticleSystem>();
}
